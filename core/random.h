#pragma once
// The app's one source of randomness. It is our own generator (PCG32) with our
// own bounded-integer method, so a seeded run repeats exactly on every standard
// library and platform; std distributions are never used.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class Rng {
  public:
    explicit Rng(std::uint64_t seed = 0x853c49e6748fea9bULL);
    static Rng from_text(std::string_view text);
    void seed(std::uint64_t s);
    std::uint32_t next();
    // Uniform in 0..n-1 (0 when n <= 0), without modulo bias.
    std::uint32_t below(std::uint32_t n);
    // Uniform in lo..hi, both included.
    int range(int lo, int hi);
    // Uniform in [0, 1).
    double real();
    template <class T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            std::size_t j = below(static_cast<std::uint32_t>(i));
            std::swap(v[i - 1], v[j]);
        }
    }
    template <class T> const T& pick(const std::vector<T>& v) {
        return v[below(static_cast<std::uint32_t>(v.size()))];
    }

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

namespace Random {
// The shared generator every draw of the app goes through; seeded from the time
// at start, set by tests and by the tool's --seed.
Rng& rng();
void seed(std::uint64_t s);
std::uint64_t hash_text(std::string_view text);
} // namespace Random
