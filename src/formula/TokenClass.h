#pragma once
// Class-level metadata of the token classes: the recognising expression, the argument count, the palette
// group, the descriptions and the factory, held in static tables (one TTokenClass per token class).
#include <QString>

#include <memory>

namespace formula {

class TCustomToken;
class TTokenClassDescriptions;

struct TTokenClass {
    const char* Name;
    const TTokenClass* Base;
    QString Symbol;         // the class's own expression, empty when it declares none
    int ArgumentCount = -1; // the class's own argument count, -1 when it declares none
    QString GroupName;      // palette group of a literal class
    // Creates a token of this class; null for the classes that only serve as end tokens.
    std::unique_ptr<TCustomToken> (*Create)(TCustomToken* parent, const QString& text) = nullptr;
    // Adds the class's own palette entries; null when it has none.
    void (*AddOwnDescriptions)(TTokenClassDescriptions& into) = nullptr;

    bool InheritsFrom(const TTokenClass& other) const {
        for (const TTokenClass* c = this; c; c = c->Base)
            if (c == &other) return true;
        return false;
    }
    const QString& GetSymbol() const { return Symbol; }
};

} // namespace formula
