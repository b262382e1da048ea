// libcurl, loaded on first use. Linking it would load it and its thirty-odd libraries (TLS,
// Kerberos, LDAP, SSH...) at the start of every command, most of which never download
// anything; this unit defines the curl functions the game calls, and each opens the library
// when first called and goes on to the real function. A curl function missing from the list
// below fails to link: add it there.
#define CURL_DISABLE_TYPECHECK  // the type-checking macros would rename the definitions below
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <stdexcept>
#include <string>

namespace sniper::net {
namespace {

void* curlLibrary() {
  // Opened once for the life of the program: transfers run until it ends.
  static void* const library = [] {
    void* opened = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!opened) throw std::runtime_error(std::string("cannot load libcurl for downloads: ") + ::dlerror());
    return opened;
  }();
  return library;
}

template <class F>
F* curlFunction(const char* name) {
  void* found = ::dlsym(curlLibrary(), name);
  if (!found) throw std::runtime_error(std::string("libcurl has no ") + name);
  return reinterpret_cast<F*>(found);
}

}  // namespace
}  // namespace sniper::net

// Each forwards to the function of the same name in libcurl, found on its first call.
#define SNIPER_CURL_FORWARD(returns, name, params, args)                                   \
  extern "C" returns name params {                                                           \
    static auto* const real = sniper::net::curlFunction<returns params>(#name);              \
    return real args;                                                                        \
  }

SNIPER_CURL_FORWARD(CURLcode, curl_global_init, (long flags), (flags))
SNIPER_CURL_FORWARD(void, curl_free, (void* p), (p))
SNIPER_CURL_FORWARD(CURL*, curl_easy_init, (void), ())
SNIPER_CURL_FORWARD(void, curl_easy_cleanup, (CURL * curl), (curl))
SNIPER_CURL_FORWARD(const char*, curl_easy_strerror, (CURLcode code), (code))
SNIPER_CURL_FORWARD(CURLM*, curl_multi_init, (void), ())
SNIPER_CURL_FORWARD(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
SNIPER_CURL_FORWARD(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* curl), (multi, curl))
SNIPER_CURL_FORWARD(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* curl), (multi, curl))
SNIPER_CURL_FORWARD(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
SNIPER_CURL_FORWARD(CURLMcode, curl_multi_poll,
                    (CURLM * multi, struct curl_waitfd extra[], unsigned int extras, int timeoutMs, int* ready),
                    (multi, extra, extras, timeoutMs, ready))
SNIPER_CURL_FORWARD(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))
SNIPER_CURL_FORWARD(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))
SNIPER_CURL_FORWARD(CURLU*, curl_url, (void), ())
SNIPER_CURL_FORWARD(void, curl_url_cleanup, (CURLU * url), (url))
SNIPER_CURL_FORWARD(CURLUcode, curl_url_get, (CURLU * url, CURLUPart what, char** part, unsigned int flags),
                    (url, what, part, flags))
SNIPER_CURL_FORWARD(CURLUcode, curl_url_set, (CURLU * url, CURLUPart what, const char* part, unsigned int flags),
                    (url, what, part, flags))

#undef SNIPER_CURL_FORWARD

// The two variadic calls take one value after the option; it is read with the type the option
// says, as libcurl itself reads it. Their last named parameter is an enum, as curl.h declares
// it; clang warns that va_start after an enum may see a promoted value, but these enums are
// int-sized and curl.h's own definitions do the same.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  using Real = CURLcode(CURL*, CURLoption, ...);
  static auto* const real = sniper::net::curlFunction<Real>("curl_easy_setopt");
  va_list values;
  va_start(values, option);
  CURLcode code = CURLE_OK;
  if (option < CURLOPTTYPE_OBJECTPOINT)
    code = real(curl, option, va_arg(values, long));
  else if (option < CURLOPTTYPE_FUNCTIONPOINT)
    code = real(curl, option, va_arg(values, void*));
  else if (option < CURLOPTTYPE_OFF_T)
    code = real(curl, option, va_arg(values, void (*)()));
  else if (option < CURLOPTTYPE_BLOB)
    code = real(curl, option, va_arg(values, curl_off_t));
  else
    code = real(curl, option, va_arg(values, void*));
  va_end(values);
  return code;
}

extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  // Every kind of information is answered through a pointer to where it goes.
  using Real = CURLcode(CURL*, CURLINFO, ...);
  static auto* const real = sniper::net::curlFunction<Real>("curl_easy_getinfo");
  va_list values;
  va_start(values, info);
  void* const into = va_arg(values, void*);
  va_end(values);
  return real(curl, info, into);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
