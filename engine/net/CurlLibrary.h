// CurlLibrary: libcurl, loaded by name at run time rather than linked, so that a program starts without
// it and the two dozen libraries it brings (TLS stacks, Kerberos, LDAP, ...): the game preloads it on a
// thread of its own while it builds its first frame, and a tool that sends nothing never loads it.
#pragma once

#include <curl/curl.h>

namespace fe {

// The libcurl functions the web layer calls, found by name in "libcurl.so.4".
struct CurlLibrary {
    decltype(&curl_global_init)         global_init = nullptr;
    decltype(&curl_free)                free = nullptr;
    decltype(&curl_easy_init)           easy_init = nullptr;
    decltype(&curl_easy_setopt)         easy_setopt = nullptr;
    decltype(&curl_easy_getinfo)        easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup)        easy_cleanup = nullptr;
    decltype(&curl_easy_strerror)       easy_strerror = nullptr;
    decltype(&curl_multi_init)          multi_init = nullptr;
    decltype(&curl_multi_add_handle)    multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform)       multi_perform = nullptr;
    decltype(&curl_multi_poll)          multi_poll = nullptr;
    decltype(&curl_multi_info_read)     multi_info_read = nullptr;
    decltype(&curl_multi_cleanup)       multi_cleanup = nullptr;
    decltype(&curl_slist_append)        slist_append = nullptr;
    decltype(&curl_slist_free_all)      slist_free_all = nullptr;
    decltype(&curl_url)                 url = nullptr;
    decltype(&curl_url_set)             url_set = nullptr;
    decltype(&curl_url_get)             url_get = nullptr;
    decltype(&curl_url_cleanup)         url_cleanup = nullptr;
};

// The library, loaded and initialised on the first call (or by PreloadCurl); nullptr when it cannot be
// loaded, which is logged once ("Network is off: ...") and leaves every request a network error. Main
// thread only.
const CurlLibrary* Curl();

// Starts loading the library on a thread of its own, so that the first request need not wait for it;
// Curl() then waits for that thread if it has not finished. Harmless when already loaded or started.
void PreloadCurl();

}  // namespace fe
