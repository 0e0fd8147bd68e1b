#pragma once
// Tells one item object from every other made in this process, where an address cannot: the
// arena hands a released slot to the next item of the same size. Whatever holds items by
// address (the selection) checks the serial of the item it finds there. A copy is another
// object and draws its own serial; assignment leaves each object its own.

#include <cstdint>

class ItemSerial {
  public:
    ItemSerial() : value_(next()) {}
    ItemSerial(const ItemSerial&) : value_(next()) {}
    ItemSerial& operator=(const ItemSerial&) { return *this; }

    std::uint64_t value() const { return value_; }

  private:
    static std::uint64_t next();

    std::uint64_t value_;
};
