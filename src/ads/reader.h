#pragma once
// Reader: the ad configuration feed. On its first frame it fetches the configuration document
// (`config_base_url` + "AdsXML/" + `package_id` + ".xml") and, once it has arrived, fills the
// mediation's slot lists and identifiers and hands the promotion links to the popup. When the
// download fails the mediation is set up from the identifiers stored by an earlier start.
//
// Place it on any object of the first scene, beside (or after) the mediation:
//
//   - name: ConfigReader
//     components:
//       - type: Reader
//
// Rules:
// - One pass per start of the component. The device's reachability is asked once, on the
//   first frame: offline then means `NoInternet` for the mediation until the next start.
// - The download runs in the background; everything it configures happens on the main thread.
// - A document that is not well-formed XML configures nothing. A missing attribute ends the
//   document there: what came before it stays, nothing after it is applied.
// - The Chartboost application signature never appears in the diagnostic log.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network_types.h"
#include "platform/engine/optional_field.h"
#include "platform/engine/registry.h"
#include "platform/net/http_client.h"

namespace sniper {

class Reader : public engine::Component {
 public:
  std::string url;      // the document's address, set on the first frame
  AdIdentifiers Adids;  // entries 0 to 12 from the document; 13 and 14 are never filled

  // The root element of the last document parsed in this runtime (shared by every Reader);
  // empty until one was.
  static pugi::xml_node xmlObj(engine::Runtime& rt);

  void onStart() override;

  // Sets `url` and, when the device is online, starts the download; otherwise marks the
  // mediation offline and configures nothing.
  void seturl();
  // Starts the download of `url` and the routine that waits for it.
  void SendRequest();
  // Waits for the download, then configures from it (or from the stored identifiers).
  engine::Routine WaitForRequest(std::shared_ptr<const net::Download> www);
  // Logs the document (secrets redacted), parses it and, when it is well-formed, keeps it as
  // xmlObj and applies it. `origin` names where it came from in messages.
  void configureFrom(std::string_view body, const std::string& origin);
  // Applies every `IDs` element of xmlObj, in order.
  void getIDs();

  static void bind(engine::TypeBuilder<Reader>& t);

 private:
  bool applyIDs(pugi::xml_node ids);
  void handPromoLinks(pugi::xml_node ids);
  void setUpOffline();

  net::HttpLimits limits_;
};

// "a,,b" -> {"a", "", "b"}: split at every comma, items kept as they are.
std::vector<std::string> splitList(std::string_view list);
// `document` with the value of every ChartboostAppSignature attribute blanked out.
std::string redactSecrets(std::string_view document);

}  // namespace sniper
