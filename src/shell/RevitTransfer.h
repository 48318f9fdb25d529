#pragma once
// The Revit transfer as the main window sees it. The Revit exchange implements both interfaces and installs
// itself on the main window (TFastriMainForm::SetRevitExchange); until then no text arrives and the Start tab
// finds no Revit.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
class TPositions;

namespace shell {

// One received transfer: the channels of a Revit model with each channel's project data.
class IRevitTransfer {
public:
    virtual ~IRevitTransfer() = default;
    // Reads the text as a transfer together with every channel's project data; false when any part does not
    // read.
    virtual bool FromJSON(const QString& aText) = 0;
    virtual int ChannelCount() const = 0;
    virtual QString ProjectName() const = 0;
    // Appends one position per channel (or the positions of its project data) to the list.
    virtual void LoadPositions(TPositions& aPositions) = 0;
};

// The connection to the add-in.
class IRevitExchange {
public:
    virtual ~IRevitExchange() = default;
    virtual std::unique_ptr<IRevitTransfer> NewTransfer() = 0;
    // Sends an event without data to the add-in.
    virtual void SendEvent(int32_t aEvent) = 0;
    // Starts receiving: each transfer text goes to aDataIn; while aBusy answers true, arrivals wait.
    virtual void Start(std::function<void(const QString&)> /*aDataIn*/, std::function<bool()> /*aBusy*/) {}

    // The export side, as the Start tab uses it; without an exchange that fills them Revit counts as not
    // installed.
    virtual bool IsRevitInstalled() { return false; }
    virtual bool IsAddinInstalled() { return false; }
    virtual bool IsPluginInstalled() { return false; }
    // True when the add-in is installed afterwards.
    virtual bool InstallAddin() { return false; }
    // The export dialog, shown modally over the owner and freed.
    virtual void ShowExportDialog(QWidget* /*aOwner*/) {}
};

} // namespace shell
