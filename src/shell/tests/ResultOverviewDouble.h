/*
 * Stands in for the modal overview so that a test can steer it and check the order of calls. The
 * test owns a Script, Factory binds it, and an overview built through that factory keeps a
 * reference to it and writes there, so the log outlives the overview. Setters store their value
 * and log it; getters return the stored value and log nothing.
 */
#pragma once
// A recording result overview for the main window's tests: every call becomes one line of a shared log, the
// double says when it goes, and a test may let its modal show raise or run a callback while it is shown.
#include "result/ResultOverview.h"

#include "model/ParameterResult.h"
#include "platform/Exception.h"

#include <QStringList>

#include <functional>
#include <memory>

class RecordingResultOverview : public result::IResultOverview {
public:
    struct Script {
        QStringList log;
        int created = 0;
        // Drops again in the destructor while created just grows: created 1 with alive 0 means the
        // one overview built was freed.
        int alive = 0;
        bool raiseOnShow = false;
        // Runs inside ShowModal, with the overview shown.
        std::function<void(RecordingResultOverview&)> whileShown;
        RecordingResultOverview* last = nullptr;
    };

    explicit RecordingResultOverview(Script& aScript) : FScript(aScript) {
        ++FScript.created;
        ++FScript.alive;
        FScript.last = this;
    }
    ~RecordingResultOverview() override {
        FScript.log << QStringLiteral("free");
        --FScript.alive;
        // An older overview going away must not wipe the pointer to a newer one.
        if (FScript.last == this) FScript.last = nullptr;
    }

    TErgebnisTyp ErgebnisTyp() const override { return FKind; }
    void SetErgebnisTyp(TErgebnisTyp aValue) override {
        FKind = aValue;
        FScript.log << QStringLiteral("kind %1").arg(int(aValue));
    }
    TZRBPosition* Position() const override { return FPosition; }
    void SetPosition(TZRBPosition* aValue) override {
        FPosition = aValue;
        FScript.log << QStringLiteral("position");
    }
    bool CanCalc() const override { return FCanCalc; }
    void SetCanCalc(bool aValue) override {
        FCanCalc = aValue;
        FScript.log << QStringLiteral("canCalc %1").arg(aValue ? 1 : 0);
    }
    void Init(double aLimit) override { FScript.log << QStringLiteral("init %1").arg(aLimit); }
    void UpdateTree(TParameterResult* aResult) override {
        FScript.log
            << QStringLiteral("tree one %1").arg(aResult ? aResult->FRailGUID : QStringLiteral("none"));
    }
    void UpdateTree(TResultList* aResults, const QString& aChosenGUID) override {
        // A null list logs -1, which keeps it apart from an empty list, logged as 0.
        FScript.log << QStringLiteral("tree %1 %2").arg(aResults ? aResults->Count() : -1).arg(aChosenGUID);
    }
    void UpdateVisibilities() override { FScript.log << QStringLiteral("visibilities"); }
    int ShowModal() override {
        FScript.log << QStringLiteral("show");
        // Runs before the throw, so a script may set both: what the callback changed stands when
        // the exception leaves.
        if (FScript.whileShown) FScript.whileShown(*this);
        if (FScript.raiseOnShow) throw Exception(QStringLiteral("overview failed"));
        return 1;
    }

    static result::ResultOverviewFactory Factory(Script& aScript) {
        // Captures the script by reference, so it must outlive the installed factory.
        return [&aScript] { return std::make_unique<RecordingResultOverview>(aScript); };
    }

private:
    Script& FScript;
    TErgebnisTyp FKind = etSchiene;
    TZRBPosition* FPosition = nullptr;
    bool FCanCalc = false;
};
