// A small hash map from pointers to values, for the physics world's look-ups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wf::detail {

// Values by pointer keys in one open-addressed table: a look-up is usually a single probe,
// which matters when every change of every transform asks.
template <class K, class V> class PointerMap {
  public:
    V find(const K* k) const {
        if (size_ == 0) return V{};
        for (std::size_t i = home(k);; i = (i + 1) & mask()) {
            if (slots_[i].key == k) return slots_[i].value;
            if (!slots_[i].key) return V{};
        }
    }
    V& operator[](const K* k) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = home(k);
        while (slots_[i].key && slots_[i].key != k)
            i = (i + 1) & mask();
        if (!slots_[i].key) {
            slots_[i] = {k, V{}};
            ++size_;
        }
        return slots_[i].value;
    }
    void erase(const K* k) {
        if (size_ == 0) return;
        std::size_t i = home(k);
        for (; slots_[i].key != k; i = (i + 1) & mask())
            if (!slots_[i].key) return;
        // Close the gap: move back every later entry of the run that may not sit past it.
        for (std::size_t j = (i + 1) & mask(); slots_[j].key; j = (j + 1) & mask()) {
            std::size_t h = home(slots_[j].key);
            bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        --size_;
    }
    bool empty() const { return size_ == 0; }

  private:
    struct Slot {
        const K* key = nullptr;
        V value{};
    };
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(const K* k) const {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(k) * 0x9E3779B97F4A7C15ull) >>
                                        (64 - bits_));
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        bits_ = bits_ ? bits_ + 1 : 4;
        slots_.assign(std::size_t(1) << bits_, Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.key) (*this)[s.key] = s.value;
    }
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int bits_ = 0;
};

} // namespace wf::detail
