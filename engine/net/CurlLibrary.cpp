// CurlLibrary: finds libcurl's functions at run time and initialises the library once.
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/core/Log.h"

namespace fe {
namespace {

// The soname of the libcurl 7.x/8.x ABI the headers describe.
constexpr const char* kCurlSoname = "libcurl.so.4";

// What loading gave: the library, or why there is none. Loading may run on the preloading thread, so it
// writes no log line itself.
struct LoadResult {
    const CurlLibrary* library = nullptr;
    std::string        failure;
};

LoadResult Load() {
    static CurlLibrary lib;
    void* const        object = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (object == nullptr) {
        const char* const why = dlerror();
        return {nullptr,
                std::string("Network is off: libcurl could not be loaded: ") + (why ? why : kCurlSoname)};
    }
    std::string missing;
    const auto  find = [object, &missing](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(object, name));
        if (fn == nullptr && missing.empty()) missing = name;
    };
    find(lib.global_init, "curl_global_init");
    find(lib.free, "curl_free");
    find(lib.easy_init, "curl_easy_init");
    find(lib.easy_setopt, "curl_easy_setopt");
    find(lib.easy_getinfo, "curl_easy_getinfo");
    find(lib.easy_cleanup, "curl_easy_cleanup");
    find(lib.easy_strerror, "curl_easy_strerror");
    find(lib.multi_init, "curl_multi_init");
    find(lib.multi_add_handle, "curl_multi_add_handle");
    find(lib.multi_remove_handle, "curl_multi_remove_handle");
    find(lib.multi_perform, "curl_multi_perform");
    find(lib.multi_poll, "curl_multi_poll");
    find(lib.multi_info_read, "curl_multi_info_read");
    find(lib.multi_cleanup, "curl_multi_cleanup");
    find(lib.slist_append, "curl_slist_append");
    find(lib.slist_free_all, "curl_slist_free_all");
    find(lib.url, "curl_url");
    find(lib.url_set, "curl_url_set");
    find(lib.url_get, "curl_url_get");
    find(lib.url_cleanup, "curl_url_cleanup");
    if (!missing.empty())
        return {nullptr, "Network is off: " + std::string(kCurlSoname) + " has no " + missing};
    if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return {nullptr, "Network is off: libcurl did not start"};
    // The library stays loaded for the process: handles and callbacks may outlive any one user.
    return {&lib, {}};
}

// Loaded once, by whichever thread asks first; the other waits for it.
const LoadResult& Loaded() {
    static const LoadResult result = Load();
    return result;
}

// The preloading thread, joined at exit.
struct Preloader {
    std::thread thread;
    ~Preloader() {
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

const CurlLibrary* Curl() {
    static const CurlLibrary* const library = [] {
        const LoadResult& result = Loaded();
        if (result.library == nullptr) Log::Write(result.failure);
        return result.library;
    }();
    return library;
}

void PreloadCurl() {
    static Preloader preloader;
    if (preloader.thread.joinable()) return;
    try {
        preloader.thread = std::thread([] { Loaded(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first request loads the library itself.
    }
}

}  // namespace fe
