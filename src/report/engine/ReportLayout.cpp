/*
 * Builds the tree of bands, regions, sub-reports and components, and keeps the report's name
 * indexes in step with it. The add methods of a container all go through adopt, which places the
 * component, registers its name with the report and takes ownership; sub-report bands are created
 * on first request and registered likewise. The indexes hold plain pointers into that tree, while
 * bands, containers and the report own the objects. Walks over the whole report start at the
 * header, footer and body and recurse through regions and sub-reports.
 */
#include "report/engine/ReportLayout.h"

namespace report {

Component::~Component() = default;

Report* Component::report() const {
    // The body is created by the report itself and never adopted by a container, so it has no
    // parent and gives null here.
    return FParent ? FParent->report() : nullptr;
}

Container::~Container() = default;

// Registration comes before the push because it throws on a duplicate name: the new component is
// then destroyed with its unique_ptr and the container stays as it was. The returned reference
// stays valid while the vector grows, since only the owning pointers move.
template <typename T>
T& Container::adopt(std::unique_ptr<T> component, double left, double top, double width, double height) {
    component->left = left;
    component->top = top;
    component->width = width;
    component->height = height;
    component->FParent = this;
    T& ref = *component;
    FReport->registerComponent(&ref);
    FComponents.push_back(std::move(component));
    return ref;
}

Label& Container::addLabel(const QString& name, double left, double top, double width, double height) {
    return adopt(std::make_unique<Label>(name), left, top, width, height);
}

Memo& Container::addMemo(const QString& name, double left, double top, double width, double height) {
    return adopt(std::make_unique<Memo>(name), left, top, width, height);
}

RichTextLabel& Container::addRichText(const QString& name, double left, double top, double width,
                                      double height) {
    return adopt(std::make_unique<RichTextLabel>(name), left, top, width, height);
}

// The pipeline is stored as a plain pointer and not owned, so it must outlive its use by this
// component.
DataText& Container::addDataText(const QString& name, Pipeline* pipeline, const QString& field, double left,
                                 double top, double width, double height) {
    DataText& text = adopt(std::make_unique<DataText>(name), left, top, width, height);
    text.pipeline = pipeline;
    text.field = field;
    return text;
}

DataRichText& Container::addDataRichText(const QString& name, Pipeline* pipeline, const QString& field,
                                         double left, double top, double width, double height) {
    DataRichText& text = adopt(std::make_unique<DataRichText>(name), left, top, width, height);
    text.pipeline = pipeline;
    text.field = field;
    return text;
}

Image& Container::addImage(const QString& name, double left, double top, double width, double height) {
    return adopt(std::make_unique<Image>(name), left, top, width, height);
}

// The length becomes the width of a horizontal line and the height of a vertical one. The
// thickness is 0.75 * 25.4 / 72, about 0.265 mm, so a horizontal line of 100 gives a box of 100 by
// 0.265. Changing weightPt later leaves the box as it is.
Line& Container::addLine(const QString& name, Line::Orientation orientation, double left, double top,
                         double length) {
    // The box is as thick as the line (0.75 pt), so it takes part in the flow like any component.
    const double thickness = 0.75 * 25.4 / 72.0;
    Line& line = orientation == Line::Horizontal
                     ? adopt(std::make_unique<Line>(name), left, top, length, thickness)
                     : adopt(std::make_unique<Line>(name), left, top, thickness, length);
    line.orientation = orientation;
    return line;
}

SystemVariable& Container::addSystemVariable(const QString& name, double left, double top, double width,
                                             double height) {
    return adopt(std::make_unique<SystemVariable>(name), left, top, width, height);
}

// The region gets the same report as this container, so components added inside it share the one
// set of names.
Region& Container::addRegion(const QString& name, double left, double top, double width, double height) {
    return adopt(std::make_unique<Region>(FReport, name), left, top, width, height);
}

SubReport& Container::addSubReport(const QString& name, double left, double top, double width,
                                   double height) {
    return adopt(std::make_unique<SubReport>(FReport, name), left, top, width, height);
}

SubReport::SubReport(Report* report, QString name)
    : Component(ComponentKind::SubReport, std::move(name)), FReport(report) {}

SubReport::~SubReport() = default;

// Height and name count only on the call that creates the band; later calls return the existing
// one and ignore both. An empty name is built from the sub-report's, as in "body.title". Two
// unnamed sub-reports would both ask for ".detail" and the second would throw, so their bands need
// explicit names.
Band& SubReport::band(std::unique_ptr<Band>& slot, BandKind kind, const char* suffix, double height,
                      const QString& name) {
    if (!slot) {
        slot = std::make_unique<Band>(FReport, kind,
                                      name.isEmpty() ? this->name() + QLatin1String(suffix) : name, height);
        FReport->registerBand(slot.get());
    }
    return *slot;
}

Band& SubReport::title(double height, const QString& name) {
    return band(FTitle, BandKind::Title, ".title", height, name);
}
Band& SubReport::detail(double height, const QString& name) {
    return band(FDetail, BandKind::Detail, ".detail", height, name);
}
Band& SubReport::summary(double height, const QString& name) {
    return band(FSummary, BandKind::Summary, ".summary", height, name);
}

Report::Report() {
    FHeader = std::make_unique<Band>(this, BandKind::Header, QStringLiteral("header"), 0);
    FFooter = std::make_unique<Band>(this, BandKind::Footer, QStringLiteral("footer"), 0);
    registerBand(FHeader.get());
    registerBand(FFooter.get());
    FBody = std::make_unique<SubReport>(this, QStringLiteral("body"));
    // With the default page this is 210 - 22 - 20 = 168 mm. It is computed once, so code that
    // changes the page width or side margins later must set the body width too.
    FBody->width = page.usableWidth();
}

Report::~Report() = default;

Pipeline& Report::addPipeline(const QString& name, const QStringList& fieldNames) {
    if (pipeline(name)) throw Exception(QStringLiteral("The report already has a pipeline \"%1\"").arg(name));
    FPipelines.push_back(std::make_unique<Pipeline>(name, fieldNames));
    return *FPipelines.back();
}

// Pipeline names compare case-sensitively, unlike the field names inside a pipeline.
Pipeline* Report::pipeline(const QString& name) const {
    for (const auto& p : FPipelines)
        if (p->name() == name) return p.get();
    return nullptr;
}

std::vector<Pipeline*> Report::pipelines() const {
    std::vector<Pipeline*> all;
    for (const auto& p : FPipelines)
        all.push_back(p.get());
    return all;
}

Component* Report::component(const QString& name) const {
    return FComponents.value(name, nullptr);
}

Band* Report::band(const QString& name) const {
    return FBands.value(name, nullptr);
}

void Report::registerComponent(Component* component) {
    if (component->name().isEmpty()) return; // unnamed components cannot be found
    // The body is not in the index, so its name is refused explicitly. Bands have an index of
    // their own, and a component may therefore share a band's name. Names have no setter, which
    // keeps the keys valid after registration.
    if (FComponents.contains(component->name()) || component->name() == QLatin1String("body"))
        throw Exception(QStringLiteral("The report already has a component \"%1\"").arg(component->name()));
    FComponents.insert(component->name(), component);
}

void Report::registerBand(Band* band) {
    if (FBands.contains(band->name()))
        throw Exception(QStringLiteral("The report already has a band \"%1\"").arg(band->name()));
    FBands.insert(band->name(), band);
}

namespace {
// Declared ahead because the two functions call each other: a sub-report's bands are containers,
// and containers may hold further sub-reports.
void collect(const Container& container, std::vector<Component*>& out);

void collectSubReport(const SubReport& sub, std::vector<Component*>& out) {
    // Bands that were never requested are null and are skipped, not created.
    for (Band* band : {sub.titleBand(), sub.detailBand(), sub.summaryBand()})
        if (band) collect(*band, out);
}

void collect(const Container& container, std::vector<Component*>& out) {
    for (const auto& c : container.components()) {
        // A region or sub-report is listed before its own contents, and hidden components are
        // listed too.
        out.push_back(c.get());
        if (c->kind() == ComponentKind::Region) collect(static_cast<const Region&>(*c), out);
        if (c->kind() == ComponentKind::SubReport) collectSubReport(static_cast<const SubReport&>(*c), out);
    }
}
} // namespace

std::vector<Component*> Report::allComponents() const {
    std::vector<Component*> all;
    collect(*FHeader, all);
    collect(*FFooter, all);
    // Only the contents of the body are collected, not the body itself, so setCharSet leaves the
    // body's own font alone.
    collectSubReport(*FBody, all);
    return all;
}

void Report::setCharSet(int charSet, const QString& fontName) {
    // Applies to the components present now; ones added afterwards keep their default font. Size,
    // bold, italic and colour are untouched.
    for (Component* c : allComponents()) {
        c->font.charSet = charSet;
        c->font.name = fontName;
    }
}

void Report::reset() {
    // Only the record indexes go back. Record counts and whatever handlers changed in components
    // or bands stay as they are.
    for (const auto& p : FPipelines)
        p->setRecordIndex(0);
}

} // namespace report
