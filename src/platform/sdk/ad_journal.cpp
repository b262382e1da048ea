/*
 * Keeps a bounded log of ad requests whose sequence numbers go on counting after old entries are
 * dropped.
 */
#include "platform/sdk/ad_journal.h"

#include <algorithm>

namespace sniper::sdk {

std::string SdkCall::text() const {
  std::string out = network + "." + call;
  if (!detail.empty()) out += "(" + detail + ")";
  return out;
}

void AdJournal::record(std::string network, std::string call, std::string detail) {
  calls_.push_back({std::move(network), std::move(call), std::move(detail)});
  if (calls_.size() > kKeptCalls) calls_.pop_front();
  ++total_;
}

std::vector<std::string> AdJournal::since(size_t mark) const {
  const size_t first = total_ - calls_.size();  // sequence number of calls_.front()
  std::vector<std::string> out;
  // With total_ 10003 and 10000 kept, first is 3: mark 1 is raised to 3, which also stops the
  // unsigned subtraction wrapping.
  for (size_t i = std::max(mark, first) - first; i < calls_.size(); ++i) out.push_back(calls_[i].text());
  return out;
}

}  // namespace sniper::sdk
