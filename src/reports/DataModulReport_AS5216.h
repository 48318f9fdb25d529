#pragma once
// TDataModulReport_AS5216: the report module of positions designed to AS 5216 (profile ProfileAS5216). The
// fill operations whose content lands later are empty and print nothing.
#include "reports/DataModulReportBase.h"

struct ReportProfile;

class TDataModulReport_AS5216 : public TDataModulReportBase {
public:
    const ReportProfile& Profile() const;

protected:
    void FillAusschreibungstexte() override;
    void FillStueckliste() override;
    void FillAnkerlasten() override;
    void FillBracketEingabe() override;
    void FillBracketEingabeKurz() override;
    void FillBracketLasten() override;
    void FillLasten() override;
    void FillDynamischeBeanspruchungAnker() override;
    void FillDynamischeBeanspruchungLasten() override;
    void FillEingabedaten() override;
    void FillGesamtergebnis() override;
    void FillNachweise() override;
    void FillDynamischeBeanspruchung() override;
    void FillDynamischeBeanspruchungKurz() override;
    void FillNachweiseKurz() override;
    void FillZusammenfassung() override;

    void SetGoverningIndices() override;
};
