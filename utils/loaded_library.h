// A shared library loaded on the first call into it rather than when the program starts
// (utils/curl, utils/crypto): its entry points are looked up once into a table of function
// pointers, which the functions named after the library's own forward to.
#pragma once

#include <dlfcn.h>

namespace tkctl::utils {

// Looks `name` up in `lib` into *fn; false when the library lacks it.
template <class F>
bool BindSymbol(void* lib, const char* name, F* fn) {
  *fn = reinterpret_cast<F>(dlsym(lib, name));
  return *fn != nullptr;
}

// The table of the library `soname`, loaded and bound by whichever thread gets here first (a
// function-local static is initialised exactly once): bind(lib, api) looks up every entry
// point and says whether all were found; the table's `loaded` says so, false too when the
// library cannot be loaded. The library stays loaded for the life of the process.
template <class Api, class Bind>
const Api& LoadedOnce(const char* soname, Bind bind) {
  static const Api api = [&] {
    Api a;
    void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    a.loaded = lib != nullptr && bind(lib, a);
    return a;
  }();
  return api;
}

}  // namespace tkctl::utils
