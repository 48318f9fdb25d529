/*
 * Ties the fields of TZeltorRegistry to named values under HKEY_CURRENT_USER through one table,
 * kEntries, which both loading and saving walk. Loading sets defaults, reads each table entry and
 * then corrects the design code; a save method writes just the entries of its group. A field
 * without a table row is therefore neither read nor written. YieldStrength picks one of the
 * strengths and attaches its unit.
 */
#include "model/ZeltorRegistryOptions.h"

#include "foundation/CommonTypeDefs.h"

#include <variant>

namespace {

constexpr int32_t kDefaultBemessung = pmEN1992_4_2018;

enum class Group { Bemessung, Options, Ports, Project, Window };

// One stored value: its field, where it is kept and which save operation writes it.
struct Entry {
    // One alternative per stored type. std::visit hands over the matching member pointer, so
    // GetValue and SetValue are called with the field's own type.
    std::variant<int32_t TZeltorRegistry::*, bool TZeltorRegistry::*, QString TZeltorRegistry::*> field;
    bool options; // under Software\Brakvik\Options, else Software\Brakvik
    // The stored name may differ from the field's: StreckgrenzeUSi is kept as fy_imperial.
    // Changing a name here cuts off the values users have already stored under it.
    const char* name;
    Group group;
};

// In the order they are read.
const Entry kEntries[] = {
    {&TZeltorRegistry::WindowState, false, "WindowState", Group::Window},
    {&TZeltorRegistry::Bemessung, false, "Bemessung", Group::Bemessung},
    {&TZeltorRegistry::StreckgrenzeEU, true, "Streckgrenze", Group::Options},
    {&TZeltorRegistry::StreckgrenzeUSi, true, "fy_imperial", Group::Options},
    {&TZeltorRegistry::StreckgrenzeUSm, true, "fy_metric", Group::Options},
    {&TZeltorRegistry::StreckgrenzeCa, true, "fy_metric_ca", Group::Options},
    {&TZeltorRegistry::Betonsorten, true, "Betonsorten", Group::Options},
    {&TZeltorRegistry::HintsAnzeigen, true, "Screentips", Group::Options},
    {&TZeltorRegistry::Auslastung105, true, "Auslastung", Group::Options},
    {&TZeltorRegistry::NonLagerware, true, "NonLagerware", Group::Options},
    {&TZeltorRegistry::Logo, true, "Logo", Group::Options},
    {&TZeltorRegistry::Firma1, true, "Firma1", Group::Options},
    {&TZeltorRegistry::Firma2, true, "Firma2", Group::Options},
    {&TZeltorRegistry::Adresse1, true, "Adresse1", Group::Options},
    {&TZeltorRegistry::Adresse2, true, "Adresse2", Group::Options},
    {&TZeltorRegistry::Anschrift, true, "Anschrift", Group::Project},
    {&TZeltorRegistry::Bearbeiter, true, "Bearbeiter", Group::Project},
    {&TZeltorRegistry::ServerPortRevit, false, "ServerPortRevit", Group::Ports},
    {&TZeltorRegistry::ServerPortZRB, false, "ServerPortZRB", Group::Ports},
};

QString keyOf(const Entry& e) {
    return e.options ? QStringLiteral("Software\\Brakvik\\Options") : QStringLiteral("Software\\Brakvik");
}

// Writes every value of the group, also after a failed one; true when all succeeded.
bool saveGroup(const TZeltorRegistry& r, Group group) {
    bool ok = true;
    for (const Entry& e : kEntries) {
        if (e.group != group) continue;
        std::visit(
            [&](auto field) {
                // The write stands to the left of &&, so it runs even when ok is already false.
                // With the operands swapped, one failure would skip the rest of the group.
                ok =
                    TRegistryHelper::SetValue(HKEY_CURRENT_USER, keyOf(e), QLatin1String(e.name), r.*field) &&
                    ok;
            },
            e.field);
    }
    return ok;
}

} // namespace

void TZeltorRegistry::InitRegistry() {
    WindowState = 0;
    Bemessung = kDefaultBemessung;
    StreckgrenzeEU = 500;
    // In psi, unlike the other three, which are in N/mm². 60000 psi is about 414 N/mm², so both US
    // defaults describe the same strength.
    StreckgrenzeUSi = 60000;
    StreckgrenzeUSm = 414;
    StreckgrenzeCa = 400;
    Betonsorten = false;
    HintsAnzeigen = true;
    Auslastung105 = false;
    NonLagerware = false;
    Anschrift.clear();
    Bearbeiter.clear();
    ServerPortRevit = 0;
    ServerPortZRB = 0;
}

void TZeltorRegistry::LoadFromRegistry() {
    InitRegistry();
    TRegistryHelper::ReadAtOnce(HKEY_CURRENT_USER, [this] {
        for (const Entry& e : kEntries)
            std::visit(
                [&](auto field) {
                    TRegistryHelper::GetValue(HKEY_CURRENT_USER, keyOf(e), QLatin1String(e.name),
                                              this->*field);
                },
                e.field);
    });
    // The stored number is arbitrary, so it is bounded before anything uses it as a TProductMode:
    // -1, for example, becomes the default. Only the value in memory changes here; the stored one
    // stays until SaveToRegistryBemessung writes it.
    if (Bemessung == pmEN1992_4 || Bemessung < 0 || Bemessung >= enumCount<TProductMode>())
        Bemessung = kDefaultBemessung;
}

bool TZeltorRegistry::SaveToRegistryBemessung() const {
    return saveGroup(*this, Group::Bemessung);
}
bool TZeltorRegistry::SaveToRegistryOptions() const {
    return saveGroup(*this, Group::Options);
}
bool TZeltorRegistry::SaveToRegistryPorts() const {
    return saveGroup(*this, Group::Ports);
}
bool TZeltorRegistry::SaveToRegistryProject() const {
    return saveGroup(*this, Group::Project);
}
bool TZeltorRegistry::SaveToRegistryWindow() const {
    return saveGroup(*this, Group::Window);
}

StressRecord TZeltorRegistry::YieldStrength(TProductMode aProductMode) const {
    switch (aProductMode) {
    case pmUSA_imperial:
        return StressRecord(StreckgrenzeUSi, su_psi);
    case pmUSA_metric:
        return StressRecord(StreckgrenzeUSm, su_N_mm2);
    case pmCanada:
        return StressRecord(StreckgrenzeCa, su_N_mm2);
    // A product mode without its own case ends here and gets the European value.
    default:
        return StressRecord(StreckgrenzeEU, su_N_mm2);
    }
}
