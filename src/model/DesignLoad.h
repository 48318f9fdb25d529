#pragma once
// Design loads (unit ParameterResult): the design forces at one load-introduction point of a load position
// with the records of the channel and bolt checks there, and their reduction to betas, interaction records
// and a maximum utilisation. TCustomDesignLoadRoot is also the base of the anchor loads (AnchorLoad.h).
#include "foundation/CommonTypeDefs.h"
#include "foundation/ZeltorRecords.h"
#include "model/ParameterNachweisCEN.h"
#include "model/ParameterNachweisEN1992_4.h"
#include "model/ParameterNachweisUS.h"

#include <memory>
#include <vector>

// The family of result classes that serves a design code; None for the retired pmEN1992_4.
enum class TResultFamily { None, European, EN1992_4, Australia, NorthAmerican };
TResultFamily ResultFamilyOf(TProductMode aMode);

class TCustomDesignLoadRoot {
public:
    TCustomDesignLoadRoot() = default;
    TCustomDesignLoadRoot(const TCustomDesignLoadRoot&) = delete;
    TCustomDesignLoadRoot& operator=(const TCustomDesignLoadRoot&) = delete;
    virtual ~TCustomDesignLoadRoot();
    // Copies the four forces, Fx, FProductMode and FIsWDN.
    virtual void Assign(const TCustomDesignLoadRoot& Source);
    virtual bool HasLaengslast() const = 0;

    ForceRecord FNekmin; // property Nedmin
    ForceRecord FNd;
    ForceRecord FNDynd; // property DeltaNd
    ForceRecord FVyd;
    XLengthRecord Fx;
    TProductMode FProductMode = pmEurope;
    bool FIsWDN = false;
};

class TCustomDesignLoad : public TCustomDesignLoadRoot {
public:
    void Assign(const TCustomDesignLoadRoot& Source) override;
    // FVxd in the current display unit is not zero.
    bool HasLaengslast() const override;
    // Percent; Limit and IsSeismic are passed on, no rule depends on them.
    virtual double GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const = 0;
    // sqrt(Vxd² + Vyd²) in the current display unit.
    ForceRecord Vd() const;

    ForceRecord FVxd;
};

#define CF_TDesignLoadEU(F)                                                                                  \
    F(TZugProfilschenkelEU, FZugProfilschenkel)                                                              \
    F(TZugSchraubeEU, FZugSchraube) F(TZugBiegungSchieneEU, FZugBiegungSchiene)                              \
        F(TQuerAufbiegungSchieneEU, FQuerXAufbiegungSchiene) F(TQuerSchraubeEU, FQuerSchraube)               \
            F(TQuerAufbiegungSchieneEU, FQuerYAufbiegungSchiene) F(TQuerMitHebelarmEU, FQuerMitHebelarm)     \
                F(TDynamicStahlversagenLasteinleitungEU, FDynamicStahlversagen)                              \
                    F(TQuerRebarTailsStahlEU, FQuerRebarTailsStahl)                                          \
                        F(TQuerRebarTailsVerbundEU, FQuerRebarTailsVerbund)

class TDesignLoadEU : public TCustomDesignLoad {
public:
    TDesignLoadEU();
    ~TDesignLoadEU() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    double GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const override;
    double GetBetaNLoadRail() const;
    double GetBetaVxLoadRail() const;
    double GetBetaVyLoadRail() const;
    double GetBetaNLoadScrew() const;
    double GetBetaVLoadScrew() const;
    void GetInteraktion(bool IncludeScrews, TInteraktionResultEU& Result) const;

    CF_TDesignLoadEU(FASTRION_CHECK_MEMBER)
};

#define CF_TCustomDesignLoadEN1992_4(F)                                                                      \
    F(TZugProfilschenkelEN1992_4, FZugProfilschenkel)                                                        \
    F(TZugSchraubeEN1992_4, FZugSchraube) F(TZugBiegungSchieneEN1992_4, FZugBiegungSchiene)                  \
        F(TQuerYBiegungQEV_EN1992_4, FQuerYBiegungQEV)                                                       \
            F(TQuerXAufbiegungSchieneEN1992_4, FQuerXAufbiegungSchiene)                                      \
                F(TQuerSchraubeEN1992_4, FQuerSchraube)                                                      \
                    F(TQuerYAufbiegungSchieneEN1992_4, FQuerYAufbiegungSchiene1)                             \
                        F(TQuerYAufbiegungSchieneEN1992_4, FQuerYAufbiegungSchiene2)                         \
                            F(TQuerMitHebelarmEN1992_4, FQuerMitHebelarm)                                    \
                                F(TDynamicStahlversagenLasteinleitungEN1992_4, FDynamicStahlversagen)

// EN 1992-4 and AS 5216; Nachweis1 selects the check variant tna1 (true) or tna2.
class TCustomDesignLoadEN1992_4 : public TCustomDesignLoad {
public:
    TCustomDesignLoadEN1992_4();
    ~TCustomDesignLoadEN1992_4() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    double GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const override;
    virtual double GetAlphaLoadRail(bool Nachweis1) const = 0;
    // The TR 17080 form of the channel interaction for a shear along the channel.
    virtual void GetInteraktionLoadRailVx(bool Nachweis1, TInteraktionResultEN1992_4& Result) const;
    virtual void GetInteraktionLoadRail(bool Nachweis1, TInteraktionResultEN1992_4& Result) const;
    virtual void GetInteraktionLoadScrew(TInteraktionResultEN1992_4& Result) const;
    double GetBetaNLoadRail() const;
    double GetBetaVxLoadRail() const;
    double GetBetaVyLoadRail(bool Nachweis1) const;
    double GetBetaNLoadScrew() const;
    double GetBetaVLoadScrew() const;
    void GetInteraktion(bool IncludeScrews, int32_t Limit, TInteraktionResultEN1992_4& Result) const;

    CF_TCustomDesignLoadEN1992_4(FASTRION_CHECK_MEMBER)

        private :
        // The largest of the three channel betas, raised to the QEV bending value when that check was
        // performed.
        double LargestRailBeta(double aBetaN, double aBetaVx, double aBetaVy) const;
};

#define CF_TDesignLoadEN1992_4(F)                                                                            \
    F(TQuerRebarTailsStahlEN1992_4, FQuerRebarTailsStahl)                                                    \
    F(TQuerRebarTailsVerbundEN1992_4, FQuerRebarTailsVerbund)

class TDesignLoadEN1992_4 : public TCustomDesignLoadEN1992_4 {
public:
    TDesignLoadEN1992_4();
    ~TDesignLoadEN1992_4() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    double GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const override;
    // FAlpha of the variant's lip-bending record.
    double GetAlphaLoadRail(bool Nachweis1) const override;

    CF_TDesignLoadEN1992_4(FASTRION_CHECK_MEMBER)
};

#define CF_TDesignLoadAS5216(F)                                                                              \
    F(TQuerRebarTailsStahlAs5216, FQuerRebarTailsStahl)                                                      \
    F(TQuerRebarTailsVerbundAS5216, FQuerRebarTailsVerbund)

class TDesignLoadAS5216 : public TCustomDesignLoadEN1992_4 {
public:
    TDesignLoadAS5216();
    ~TDesignLoadAS5216() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    double GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const override;
    // 1.0 for variant 1, 2.0 for variant 2.
    double GetAlphaLoadRail(bool Nachweis1) const override;

    CF_TDesignLoadAS5216(FASTRION_CHECK_MEMBER)
};

#define CF_TDesignLoadUS(F)                                                                                  \
    F(TZugProfilschenkelUS, FZugProfilschenkel)                                                              \
    F(TZugSchraubeUS, FZugSchraube) F(TZugBiegungSchieneUS, FZugBiegungSchiene)                              \
        F(TQuerYBiegungQEV_US, FQuerYBiegungQEV) F(TQuerSchraubeUS, FQuerSchraube)                           \
            F(TQuerXAufbiegungSchieneUS, FQuerXAufbiegungSchiene)                                            \
                F(TQuerYAufbiegungSchieneUS, FQuerYAufbiegungSchiene1)                                       \
                    F(TQuerYAufbiegungSchieneUS, FQuerYAufbiegungSchiene2)                                   \
                        F(TQuerMitHebelarmUS, FQuerMitHebelarm)                                              \
                            F(TQuerZulageBewehrungLoadUS, FQuerZulagebewehrung)                              \
                                F(TQuerRebarTailsStahlUS, FQuerRebarTailsStahl)                              \
                                    F(TQuerRebarTailsVerbundUS, FQuerRebarTailsVerbund)

class TDesignLoadUS : public TCustomDesignLoad {
public:
    TDesignLoadUS();
    ~TDesignLoadUS() override;
    void Assign(const TCustomDesignLoadRoot& Source) override;
    double GetMaxAuslastung(bool IncludeScrews, int32_t Limit, bool IsSeismic) const override;
    double GetBetaNLoadRail() const;
    double GetBetaNFlextureRail() const;
    double GetBetaVxLoadRail() const;
    double GetBetaVyLoadRail(bool Nachweis1) const;
    double GetBetaNLoadScrew() const;
    double GetBetaVLoadScrew() const;
    double GetAlphaLoadRail1() const;
    double GetAlphaLoadRail2() const;
    void GetInteraktion(bool IncludeScrews, bool IsSeismic, TInteraktionResultUS& Result) const;
    ForceRecord GetNuaa() const { return FNd; }
    ForceRecord GetVuaax() const { return FVxd; }
    ForceRecord GetVuaay() const { return FVyd; }

    CF_TDesignLoadUS(FASTRION_CHECK_MEMBER)
};

class TDesignLoadList {
public:
    TDesignLoadList();
    TDesignLoadList(const TDesignLoadList&) = delete;
    TDesignLoadList& operator=(const TDesignLoadList&) = delete;
    ~TDesignLoadList();
    // Deep copy by class (AS 5216, European, EN 1992-4, North-American; other classes are skipped).
    void Assign(const TDesignLoadList& Source);
    // A new load of the family of the design code, or nullptr (nothing appended) for pmEN1992_4.
    TCustomDesignLoad* NewDesignload(TProductMode ProductMode, bool IsWDN);
    bool HasLaengslast() const;
    // Sum of the items' FVxd, from 0 in the current display unit.
    ForceRecord SummeVxd() const;
    int Count() const { return int(FItems.size()); }
    TCustomDesignLoad* operator[](int aIndex) const { return FItems[size_t(aIndex)].get(); }

    std::vector<std::unique_ptr<TCustomDesignLoad>> FItems; // absent (null) items are skipped by every rule
};

void declarePersistType(persistence::TypeBuilder<TCustomDesignLoadRoot>& t);
void declarePersistType(persistence::TypeBuilder<TCustomDesignLoad>& t);
void declarePersistType(persistence::TypeBuilder<TDesignLoadEU>& t);
void declarePersistType(persistence::TypeBuilder<TCustomDesignLoadEN1992_4>& t);
void declarePersistType(persistence::TypeBuilder<TDesignLoadEN1992_4>& t);
void declarePersistType(persistence::TypeBuilder<TDesignLoadAS5216>& t);
void declarePersistType(persistence::TypeBuilder<TDesignLoadUS>& t);
void declarePersistType(persistence::TypeBuilder<TDesignLoadList>& t);
