#pragma once
// The layout model of our band report engine (in place of ReportBuilder): a report with a page header and
// footer band and a body; sub-reports with title, detail and summary bands, nested to any depth, bound to
// pipelines (master-detail through Pipeline::setMaster); components found by name.
//
// All measures are millimetres; a component's left and top are relative to its container (a band or a
// region), a sub-report's bands are relative to the sub-report's left edge. Every property is read when the
// report is rendered, so before-print handlers may change visibility, captions, rich text, fonts, positions,
// heights and band heights.
//
// Vertical flow inside a container (band or region): a component that grows (a stretching text or region,
// a sub-report with its content) or disappears (hidden: height 0) moves the components below it by the
// same amount. "Below" means: its design bottom is at or above their design top. Each component follows the
// nearest components above it (those with no other component between them in their own column); when
// several are nearest it follows the one that moves it furthest down. So stacked sub-reports print one
// below another and a hidden one leaves no gap, while a fixed component beside a hidden one keeps the space.
// A band's bottom follows its lowest components the same way, keeping the design gap below them (so a band
// grows with a stretching memo in it, and never gets a height below 0).
#include "report/engine/Picture.h"
#include "report/engine/Pipeline.h"
#include "report/engine/RichText.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

struct PageSetup {
    double width = 210.0; // A4 portrait
    double height = 297.0;
    double marginTop = 15.0;
    double marginBottom = 10.0;
    double marginLeft = 22.0;
    double marginRight = 20.0;
    double usableWidth() const { return width - marginLeft - marginRight; }
};

struct FontSpec {
    QString name = QStringLiteral("MetaPro-Normal");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    int charSet = 1;
    uint32_t color = 0x000000; // 0xRRGGBB
};

enum class ComponentKind : uint8_t {
    Label,
    Memo,
    RichTextLabel,
    DataText,
    DataRichText,
    Image,
    Line,
    SystemVariable,
    Region,
    SubReport
};

class Report;
class Container;

class Component {
public:
    virtual ~Component();
    ComponentKind kind() const { return FKind; }
    const QString& name() const { return FName; }
    Container* parent() const { return FParent; }
    Report* report() const;

    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    FontSpec font;
    TextAlignment alignment = TextAlignment::Left;
    bool autoSize = false; // the width follows the text (single-line texts; the right edge stays for Right)
    bool stretch = false;  // the height grows to the content (texts, rich texts, regions)
    bool wordWrap = false; // texts: wrap at the width (rich texts always wrap)
    // In the title band of a table (a sub-report with a pipeline): printed again at the top of each page on
    // which the table's rows continue (its column captions and the rule under them).
    bool repeatOnNewPage = false;

    void moveToTopOfBand() { top = 0; }
    double bottom() const { return top + height; }

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

protected:
    Component(ComponentKind kind, QString name) : FKind(kind), FName(std::move(name)) {}

private:
    friend class Container;
    ComponentKind FKind;
    QString FName;
    Container* FParent = nullptr;
};

class Label : public Component {
public:
    explicit Label(QString name) : Component(ComponentKind::Label, std::move(name)) {}
    QString caption;
};

// Lines of text (CR LF or LF separated), wrapped at the width.
class Memo : public Component {
public:
    explicit Memo(QString name) : Component(ComponentKind::Memo, std::move(name)) { wordWrap = true; }
    QString text;
};

// A rich-text cell: an RTF document (TRTF's output) or fragment.
class RichTextLabel : public Component {
public:
    explicit RichTextLabel(QString name) : Component(ComponentKind::RichTextLabel, std::move(name)) {}
    QString richText;
};

// A text from a pipeline field at its current record; with wordWrap and stretch it is a data memo.
class DataText : public Component {
public:
    explicit DataText(QString name) : Component(ComponentKind::DataText, std::move(name)) {}
    Pipeline* pipeline = nullptr;
    QString field;
    bool collapseWhenEmpty = false; // an empty field takes no height, as if hidden
};

class DataRichText : public Component {
public:
    explicit DataRichText(QString name) : Component(ComponentKind::DataRichText, std::move(name)) {}
    Pipeline* pipeline = nullptr;
    QString field;
};

class Image : public Component {
public:
    explicit Image(QString name) : Component(ComponentKind::Image, std::move(name)) {}
    Picture picture;
    bool keepAspect = true; // scaled into the box, anchored at the top and by `alignment` horizontally
    // Called each time before the image prints; may change the picture, width, left (and anything else).
    std::function<void(Image&)> onBeforePrint;
};

// A line along the top edge of its box (horizontal) or its left edge (vertical: a stroke).
class Line : public Component {
public:
    enum Orientation : uint8_t { Horizontal, Vertical };
    explicit Line(QString name) : Component(ComponentKind::Line, std::move(name)) {}
    Orientation orientation = Horizontal;
    double weightPt = 0.75;
};

// A page counter: its text comes from the event, given the page number (from 1) and the page count.
class SystemVariable : public Component {
public:
    explicit SystemVariable(QString name) : Component(ComponentKind::SystemVariable, std::move(name)) {}
    std::function<QString(int page, int pageCount)> onGetText; // default "<page>/<count>"
};

class SubReport;
class Region;

// What holds components: bands and regions.
class Container {
public:
    virtual ~Container();
    Report* report() const { return FReport; }
    const std::vector<std::unique_ptr<Component>>& components() const { return FComponents; }

    Label& addLabel(const QString& name, double left, double top, double width, double height);
    Memo& addMemo(const QString& name, double left, double top, double width, double height);
    RichTextLabel& addRichText(const QString& name, double left, double top, double width, double height);
    DataText& addDataText(const QString& name, Pipeline* pipeline, const QString& field, double left,
                          double top, double width, double height);
    DataRichText& addDataRichText(const QString& name, Pipeline* pipeline, const QString& field, double left,
                                  double top, double width, double height);
    Image& addImage(const QString& name, double left, double top, double width, double height);
    Line& addLine(const QString& name, Line::Orientation orientation, double left, double top, double length);
    SystemVariable& addSystemVariable(const QString& name, double left, double top, double width,
                                      double height);
    Region& addRegion(const QString& name, double left, double top, double width, double height);
    SubReport& addSubReport(const QString& name, double left, double top, double width, double height);

protected:
    explicit Container(Report* report) : FReport(report) {}
    template <typename T>
    T& adopt(std::unique_ptr<T> component, double left, double top, double width, double height);

private:
    Report* FReport;
    std::vector<std::unique_ptr<Component>> FComponents;
};

class Region : public Component, public Container {
public:
    Region(Report* report, QString name)
        : Component(ComponentKind::Region, std::move(name)), Container(report) {}
};

enum class BandKind : uint8_t { Header, Footer, Title, Detail, Summary };

class Band : public Container {
public:
    Band(Report* report, BandKind kind, QString name, double height)
        : Container(report), FKind(kind), FName(std::move(name)), height(height) {}
    BandKind kind() const { return FKind; }
    const QString& name() const { return FName; }

private:
    BandKind FKind;
    QString FName;

public:
    double height;
    bool visible = true;
    // Its own items keep with what follows them on the page, as a title band's always do (a heading row
    // never stands alone at a page's foot).
    bool keepWithNext = false;
    // Its own items keep with what precedes them on the page (a note under a table stays with its last row).
    bool keepWithPrevious = false;
};

// A section of bands: the title prints once, the detail once per record of the pipeline (once when there is
// no pipeline), the summary once after the records.
class SubReport : public Component {
public:
    SubReport(Report* report, QString name);
    ~SubReport() override;

    Pipeline* pipeline = nullptr;

    // Created on first use; name empty gives "<sub-report name>.title" and so on.
    Band& title(double height = 0, const QString& name = QString());
    Band& detail(double height = 0, const QString& name = QString());
    Band& summary(double height = 0, const QString& name = QString());
    Band* titleBand() const { return FTitle.get(); }
    Band* detailBand() const { return FDetail.get(); }
    Band* summaryBand() const { return FSummary.get(); }

private:
    Band& band(std::unique_ptr<Band>& slot, BandKind kind, const char* suffix, double height,
               const QString& name);
    Report* FReport;
    std::unique_ptr<Band> FTitle, FDetail, FSummary;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;

    // The page bands and the body (a section without pipeline unless one is set).
    Band& header() { return *FHeader; }
    Band& footer() { return *FFooter; }
    SubReport& body() { return *FBody; }

    Pipeline& addPipeline(const QString& name, const QStringList& fieldNames);
    Pipeline* pipeline(const QString& name) const;
    std::vector<Pipeline*> pipelines() const;

    // Any component or band by name (names are unique in a report; a second use raises Exception).
    Component* component(const QString& name) const;
    Band* band(const QString& name) const;
    // The component of that name and kind; raises Exception when there is none.
    template <typename T> T& find(const QString& name) const;

    // One font replacement over every component (ReportBuilder's SetCharSet): font name and character set.
    void setCharSet(int charSet, const QString& fontName);
    // Every component of the report, depth first in declaration order (bands of a sub-report: title, detail,
    // summary; the header and footer before the body).
    std::vector<Component*> allComponents() const;

    std::function<void()> onBeforePrint;
    std::function<void()> onAfterPrint;

    // "Screen" or "PDF"; set by whoever renders.
    QString deviceType = QStringLiteral("Screen");

    // After print: back to the state before rendering (record indexes to 0), so it renders again.
    void reset();

private:
    friend class Container;
    friend class SubReport;
    void registerComponent(Component* component);
    void registerBand(Band* band);

    std::unique_ptr<Band> FHeader, FFooter;
    std::unique_ptr<SubReport> FBody;
    std::vector<std::unique_ptr<Pipeline>> FPipelines;
    QHash<QString, Component*> FComponents;
    QHash<QString, Band*> FBands;
};

} // namespace report

#include "platform/Exception.h"

namespace report {

template <typename T> T& Report::find(const QString& name) const {
    Component* c = component(name);
    T* typed = dynamic_cast<T*>(c);
    if (!typed)
        throw Exception(QStringLiteral("The report has no component \"%1\" of the kind asked for").arg(name));
    return *typed;
}

} // namespace report
