#pragma once

#include <typeindex>

namespace core {

/// A marker on an enumeration member naming the class to make for that member (for example the class of an
/// animation tag kind); the enumeration helpers find it among the member's markers.
class CreatesAttribute {
public:
    explicit CreatesAttribute(std::type_index createsType) : mCreatesType(createsType) {}
    std::type_index CreatesType() const { return mCreatesType; }

private:
    std::type_index mCreatesType;
};

}  // namespace core
