#pragma once
// A fixed set of replaceable texts that start with built-in defaults.
#include <QString>

#include <array>

namespace kit {

template <int Count> class TextSlots {
public:
    using Texts = std::array<QString, Count>;

    explicit TextSlots(Texts (*defaults)()) : FDefaults(defaults), FTexts(defaults()) {}

    QString text(int slot) const { return inRange(slot) ? FTexts[size_t(slot)] : QString(); }
    // An empty text or a slot out of range leaves everything as it is and answers false.
    bool set(int slot, const QString& text) {
        if (!inRange(slot) || text.isEmpty()) return false;
        FTexts[size_t(slot)] = text;
        return true;
    }
    void reset() { FTexts = FDefaults(); }

private:
    static bool inRange(int slot) { return slot >= 0 && slot < Count; }

    Texts (*FDefaults)();
    Texts FTexts;
};

} // namespace kit
