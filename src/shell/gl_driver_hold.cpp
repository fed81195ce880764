#include "shell/gl_driver_hold.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRASSWICK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRASSWICK_ASAN 1
#endif
#endif

#ifdef BRASSWICK_ASAN

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

void holdGlDriverUntilExit() {
  // The DRI drivers are the libraries under a "dri" folder named *_dri.so.
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        const std::string suffix = "_dri.so";
        if (name.find("/dri/") != std::string::npos && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
          static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &drivers);
  // Loaded already (NOLOAD), now never unloaded (NODELETE); opened outside the
  // walk, which holds the loader's lock.
  for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void holdGlDriverUntilExit() {}

#endif
