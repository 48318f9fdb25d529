#include "model/ZeltorRegistryOptions.h"

#include "foundation/CommonTypeDefs.h"

namespace {

const QString kMain = QStringLiteral("Software\\Brakvik");
const QString kOptions = QStringLiteral("Software\\Brakvik\\Options");
constexpr int32_t kDefaultBemessung = pmEN1992_4_2018;

template <class T> void read(const QString& key, const QString& name, T& value) {
    TRegistryHelper::GetValue(HKEY_CURRENT_USER, key, name, value);
}
template <class T> bool write(const QString& key, const QString& name, const T& value) {
    return TRegistryHelper::SetValue(HKEY_CURRENT_USER, key, name, value);
}

} // namespace

void TZeltorRegistry::InitRegistry() {
    WindowState = 0;
    Bemessung = kDefaultBemessung;
    StreckgrenzeEU = 500;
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
    read(kMain, QStringLiteral("WindowState"), WindowState);
    read(kMain, QStringLiteral("Bemessung"), Bemessung);
    if (Bemessung == pmEN1992_4 || Bemessung < 0 || Bemessung >= enumCount<TProductMode>())
        Bemessung = kDefaultBemessung;
    read(kOptions, QStringLiteral("Streckgrenze"), StreckgrenzeEU);
    read(kOptions, QStringLiteral("fy_imperial"), StreckgrenzeUSi);
    read(kOptions, QStringLiteral("fy_metric"), StreckgrenzeUSm);
    read(kOptions, QStringLiteral("fy_metric_ca"), StreckgrenzeCa);
    read(kOptions, QStringLiteral("Betonsorten"), Betonsorten);
    read(kOptions, QStringLiteral("Screentips"), HintsAnzeigen);
    read(kOptions, QStringLiteral("Auslastung"), Auslastung105);
    read(kOptions, QStringLiteral("NonLagerware"), NonLagerware);
    read(kOptions, QStringLiteral("Logo"), Logo);
    read(kOptions, QStringLiteral("Firma1"), Firma1);
    read(kOptions, QStringLiteral("Firma2"), Firma2);
    read(kOptions, QStringLiteral("Adresse1"), Adresse1);
    read(kOptions, QStringLiteral("Adresse2"), Adresse2);
    read(kOptions, QStringLiteral("Anschrift"), Anschrift);
    read(kOptions, QStringLiteral("Bearbeiter"), Bearbeiter);
    read(kMain, QStringLiteral("ServerPortRevit"), ServerPortRevit);
    read(kMain, QStringLiteral("ServerPortZRB"), ServerPortZRB);
}

bool TZeltorRegistry::SaveToRegistryBemessung() const { return write(kMain, QStringLiteral("Bemessung"), Bemessung); }

bool TZeltorRegistry::SaveToRegistryOptions() const {
    bool ok = true;
    ok &= write(kOptions, QStringLiteral("Streckgrenze"), StreckgrenzeEU);
    ok &= write(kOptions, QStringLiteral("fy_imperial"), StreckgrenzeUSi);
    ok &= write(kOptions, QStringLiteral("fy_metric"), StreckgrenzeUSm);
    ok &= write(kOptions, QStringLiteral("fy_metric_ca"), StreckgrenzeCa);
    ok &= write(kOptions, QStringLiteral("Betonsorten"), Betonsorten);
    ok &= write(kOptions, QStringLiteral("Screentips"), HintsAnzeigen);
    ok &= write(kOptions, QStringLiteral("Auslastung"), Auslastung105);
    ok &= write(kOptions, QStringLiteral("NonLagerware"), NonLagerware);
    ok &= write(kOptions, QStringLiteral("Logo"), Logo);
    ok &= write(kOptions, QStringLiteral("Firma1"), Firma1);
    ok &= write(kOptions, QStringLiteral("Firma2"), Firma2);
    ok &= write(kOptions, QStringLiteral("Adresse1"), Adresse1);
    ok &= write(kOptions, QStringLiteral("Adresse2"), Adresse2);
    return ok;
}

bool TZeltorRegistry::SaveToRegistryPorts() const {
    const bool revit = write(kMain, QStringLiteral("ServerPortRevit"), ServerPortRevit);
    const bool zrb = write(kMain, QStringLiteral("ServerPortZRB"), ServerPortZRB);
    return revit && zrb;
}

bool TZeltorRegistry::SaveToRegistryProject() const {
    const bool address = write(kOptions, QStringLiteral("Anschrift"), Anschrift);
    const bool engineer = write(kOptions, QStringLiteral("Bearbeiter"), Bearbeiter);
    return address && engineer;
}

bool TZeltorRegistry::SaveToRegistryWindow() const {
    return write(kMain, QStringLiteral("WindowState"), WindowState);
}
