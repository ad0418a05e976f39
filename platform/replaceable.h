#pragma once
// The slot of a platform service that tests replace: the real service until another is put in
// its place.
#include <utility>

namespace platform {

template <class Service, class Real>
class Replaceable {
public:
    Service &current() {
        static Real real;
        return replacement_ ? *replacement_ : real;
    }
    // Puts `replacement` in place (nullptr restores the real service); returns the one before.
    Service *replace(Service *replacement) { return std::exchange(replacement_, replacement); }

private:
    Service *replacement_ = nullptr;
};

}  // namespace platform
