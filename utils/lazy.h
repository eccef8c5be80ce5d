// A constant of the program that is made the first time it is read rather than at every
// start, and kept until the process ends (never taken apart at exit): the program holds
// hundreds of such values (view rows, condition predicates) and a run reads few of them.
//
//   constinit const utils::Lazy<ViewRow> kGatewayView{[] { return ViewRow{...}; }};
//
// It reads as the value it holds: `kGatewayView.Get()`, `kGatewayView->Rows(...)`, a
// `const ViewRow&` parameter, or a call of a value that is callable.
#pragma once

#include <mutex>
#include <new>
#include <utility>

namespace tkctl::utils {

template <class T>
class Lazy {
 public:
  using Make = T (*)();
  constexpr explicit Lazy(Make make) : make_(make) {}
  Lazy(const Lazy&) = delete;
  Lazy& operator=(const Lazy&) = delete;

  const T& Get() const {
    std::call_once(once_, [this] { new (storage_) T(make_()); });
    return *std::launder(reinterpret_cast<const T*>(storage_));
  }
  operator const T&() const { return Get(); }
  const T* operator->() const { return &Get(); }
  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return Get()(std::forward<Args>(args)...);
  }

 private:
  Make make_;
  mutable std::once_flag once_;
  alignas(T) mutable unsigned char storage_[sizeof(T)] = {};
};

}  // namespace tkctl::utils
