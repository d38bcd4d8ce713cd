/*
 * Turns a 64-bit state into repeatable random numbers. All draws rest on next; below discards some
 * of its values to stay even, and range builds on below. The app shares one generator through
 * Random::rng(), seeded from the clock at first use until seed sets it anew.
 */
#include "core/random.h"

#include <chrono>

Rng::Rng(std::uint64_t s) {
    seed(s);
}

void Rng::seed(std::uint64_t s) {
    state_ = 0;
    inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    next();
    state_ += s;
    next();
}

Rng Rng::from_text(std::string_view text) {
    return Rng(Random::hash_text(text));
}

std::uint32_t Rng::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Negating rot wraps around, and the mask brings it to 32 - rot, or to 0 when rot is 0, so no
    // shift reaches 32.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

std::uint32_t Rng::below(std::uint32_t n) {
    if (n <= 1) return 0;
    // Rejection of the biased low range: threshold = 2^32 mod n.
    std::uint32_t threshold = (0u - n) % n;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold) return r % n;
    }
}

int Rng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    auto span = static_cast<std::uint32_t>(static_cast<long long>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<long long>(below(span)));
}

double Rng::real() {
    // Joins 27 and 26 bits into 53, as many as a double holds exactly.
    std::uint64_t hi = next() >> 5, lo = next() >> 6;
    return (static_cast<double>(hi) * 67108864.0 + static_cast<double>(lo)) / 9007199254740992.0;
}

namespace Random {

Rng& rng() {
    static Rng g(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

void seed(std::uint64_t s) {
    rng().seed(s);
}

std::uint64_t hash_text(std::string_view text) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace Random
