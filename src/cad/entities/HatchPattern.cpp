// The pattern of a HATCH: each family is an infinite set of parallel lines through its base point, shifted by
// its offset, clipped against the boundary paths and cut into dashes; the pieces become LINEs and POINTs of
// the hatch's own entity list.
#include "cad/entities/CADEntityList.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/Hatch_.h"
#include "cad/geometry/Intersections.h"
#include "cad/geometry/Point3DList.h"
#include "cad/geometry/PointUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// EmitDashes stops after this many elements within one piece between two hits; the rest of a
// longer piece stays empty.
constexpr int MaxDashElements = 1000;
// A family that would need more lines than this over its boundary is left out (a boundary or offset from
// outside cannot make the pattern unbounded work).
constexpr std::int64_t MaxPatternLines = 10000;
constexpr double DirectionEpsilon = 1e-8;
// The range of line numbers.
constexpr double LineLimit = 2147483647;

// The document's current colour index, made ByBlock while the pattern is built and given back on every path.
class ByBlockColour {
public:
    explicit ByBlockColour(DocumentServices& Document)
        : FDocument(Document), FSaved(Document.CurrentColIndex()) {
        FDocument.SetCurrentColIndex(0);
    }
    ~ByBlockColour() { FDocument.SetCurrentColIndex(FSaved); }
    ByBlockColour(const ByBlockColour&) = delete;
    ByBlockColour& operator=(const ByBlockColour&) = delete;

private:
    DocumentServices& FDocument;
    std::int16_t FSaved;
};

// One family with its derived values.
struct Family {
    // The smaller of the declared and the stored count keeps Dash(k) within DashLength; 0 or less
    // means a continuous line. L is the length of one dash period with gaps counted by absolute
    // value: 3 and -1 give 4. A continuous family has no period, so 10 merely places the second
    // point that fixes the line.
    explicit Family(const THatchpatterndata& data) : Data(data) {
        const int count = std::min<int>(data.NumberOfDashLengthItems, int(data.DashLength.size()));
        Dashes = count > 0 ? count : 0;
        L = 0;
        for (int k = 0; k < Dashes; ++k)
            L += std::fabs(data.DashLength[std::size_t(k)]);
        if (Dashes < 1) L = 10;
        Cos = std::cos(data.PatternLineAngle);
        Sin = std::sin(data.PatternLineAngle);
        dx = L * Cos;
        dy = L * Sin;
        Base = {data.PatternLineBasePoint.x, data.PatternLineBasePoint.y, 0};
        // H is constant along a line, so s is its step from one line to the next. At angle 0 with
        // offset (0, 2), H is -y and s is -2; a point at y = 6 over a base at y = 0 has line
        // number -6 / -2 = 3.
        s = Sin * data.PatternLineOffset.x - Cos * data.PatternLineOffset.y;
    }
    double H(const TPoint3D& q) const { return Sin * q.x - Cos * q.y; }
    TPoint3D Along(const TPoint3D& from, double distance) const {
        return {from.x + distance * Cos, from.y + distance * Sin, from.z};
    }
    double Dash(int k) const { return Data.DashLength[std::size_t(k)]; }

    // Held by reference, so the pattern data must outlive the Family.
    const THatchpatterndata& Data;
    int Dashes;
    double L, Cos, Sin, dx, dy, s;
    TPoint3D Base;
};

class PatternBuilder {
public:
    PatternBuilder(TCAD_EntityList& Target, const std::vector<TPointList>& Paths, std::uint8_t Style)
        : FTarget(Target), FPaths(Paths) {
        BuildCombinedBoundary(Style == 2   ? std::min<std::size_t>(1, Paths.size())
                              : Style <= 1 ? Paths.size()
                                           : 0);
    }

    void Run(const Family& f) {
        // With s 0 the offset runs along the lines and they all coincide; with dashes that are all
        // 0 the period is 0. Both values are divisors further on.
        if (f.s == 0 || (f.Dashes >= 1 && f.L == 0)) return;
        double tMin = std::numeric_limits<double>::infinity(), tMax = -tMin;
        const double hb = f.H(f.Base);
        for (const TPoint3D& q : FCombined) {
            const double t = (f.H(q) - hb) / f.s;
            tMin = std::min(tMin, t);
            tMax = std::max(tMax, t);
        }
        if (FCombined.empty()) return;
        const auto line = [](double t) { return std::int64_t(std::clamp(t, -LineLimit, LineLimit)); };
        const std::int64_t first = line(std::ceil(tMin)), last = line(std::floor(tMax));
        if (last - first >= MaxPatternLines) return;
        for (std::int64_t i = first; i <= last; ++i)
            Line(f, {f.Base.x + double(i) * f.Data.PatternLineOffset.x,
                     f.Base.y + double(i) * f.Data.PatternLineOffset.y, 0});
    }

private:
    // Joins the first k paths into one polygon. An odd-numbered path that starts inside its
    // predecessor is added backwards. The first points of paths k-2 down to 0 follow, so that with
    // closed paths the bridges between them are walked out and back and enclose no area.
    void BuildCombinedBoundary(std::size_t k) {
        for (std::size_t i = 0; i < k; ++i) {
            const TPointList& path = FPaths[i];
            const bool reversed =
                i % 2 == 1 && !path.empty() && IsPointInPointList2D(path.front(), FPaths[i - 1]);
            if (reversed)
                FCombined.insert(FCombined.end(), path.rbegin(), path.rend());
            else
                FCombined.insert(FCombined.end(), path.begin(), path.end());
        }
        for (std::size_t i = k >= 2 ? k - 1 : 0; i-- > 0;)
            if (!FPaths[i].empty()) FCombined.push_back(FPaths[i].front());
    }

    void Line(const Family& f, const TPoint3D& origin) {
        const TPoint3D through = f.Along(origin, f.L);
        TPoint3DList hits, pathHits;
        for (std::size_t j = 0; j < FPaths.size(); ++j) {
            // A path that does not start inside its predecessor begins a new group: the hits so
            // far are clipped against that predecessor and dropped, so no piece spans the space
            // between separate areas.
            if (j > 0 && !FPaths[j].empty() && !IsPointInPointList2D(FPaths[j].front(), FPaths[j - 1])) {
                Clip(hits, FPaths[j - 1], f, origin);
                hits.Clear();
            }
            LinePolygonIntersection(origin, through, FPaths[j], pathHits, false);
            hits.AddList(pathHits);
        }
        Clip(hits, FCombined, f, origin);
    }

    // The lambda answers true for a pair standing the wrong way round. Near the vertical, dx is
    // only rounding noise, so y decides instead. Equal points are not swapped, otherwise the loop
    // would not end.
    static void SortAlongDirection(TPointList& x, const Family& f) {
        const auto before = [&](const TPoint3D& a, const TPoint3D& b) {
            if (f.dx > DirectionEpsilon) return b.x < a.x;
            if (f.dx < -DirectionEpsilon) return b.x > a.x;
            if (f.dy > 0) return b.y < a.y;
            if (f.dy < 0) return b.y > a.y;
            return false;
        };
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (std::size_t k = 0; k + 1 < x.size(); ++k)
                if (before(x[k], x[k + 1])) {
                    std::swap(x[k], x[k + 1]);
                    swapped = true;
                }
        }
    }

    void Clip(const TPoint3DList& hits, const TPointList& inside, const Family& f, const TPoint3D& origin) {
        TPointList x = hits.ToPointList();
        if (x.empty()) return;
        // A single hit has no neighbour to form a piece with and becomes a line of length 0,
        // without inside test or dashes.
        if (x.size() == 1) {
            AddLine(x[0], x[0]);
            return;
        }
        SortAlongDirection(x, f);
        for (std::size_t k = 0; k + 1 < x.size(); ++k) {
            // Each piece is judged by its own midpoint, not by counting crossings, so a corner hit
            // twice cannot swap inside and outside for the pieces after it.
            const TPoint3D mid{(x[k].x + x[k + 1].x) / 2, (x[k].y + x[k + 1].y) / 2, 0};
            if (!IsPointInPointList2D(mid, inside)) continue;
            if (f.Dashes >= 1)
                EmitDashes(x[k], x[k + 1], f, origin);
            else
                AddLine(x[k], x[k + 1]);
        }
    }

    // Dashes are counted from the line's origin, not from A, so the pieces of one line share one
    // phase. With dashes 3 and -1, origin 0, A at 5 and B at 12 along x, c is 1.25 and S starts at
    // 4. The first dash, 4 to 7, is cut to 5 to 7; the gap follows, then 8 to 11.
    void EmitDashes(const TPoint3D& A, const TPoint3D& B, const Family& f, const TPoint3D& origin) {
        // The period count along the larger component of the period vector (the same number, without
        // dividing by a component that is only rounding noise).
        const double c =
            std::fabs(f.dx) >= std::fabs(f.dy) ? (A.x - origin.x) / f.dx : (A.y - origin.y) / f.dy;
        const double periods = std::floor(c);
        TPoint3D S{origin.x + periods * f.dx, origin.y + periods * f.dy, 0};
        double pos = 0;
        const double dA = S.Distance(A), dB = S.Distance(B);
        int k = 0;
        for (int taken = 0; pos < dB && taken < MaxDashElements; ++taken) {
            const double d = f.Dash(k);
            const double length = std::fabs(d);
            TPoint3D E0 = S;
            const TPoint3D E1 = f.Along(S, length);
            if (pos < dA && dA < pos + length) E0 = A;
            pos += length;
            S = E1;
            if (pos > dA) {
                if (pos > dB) {
                    if (d > 0) AddLine(E0, B);
                } else if (d > 0) {
                    AddLine(E0, E1);
                } else if (d == 0) {
                    FTarget.AddPoint(1, 0, ZAxis3D, 0, 0, E1);
                }
            }
            k = k + 1 < f.Dashes ? k + 1 : 0;
        }
    }

    void AddLine(const TPoint3D& a, const TPoint3D& b) { FTarget.AddLine(1, 1, 0, ZAxis3D, 0, a, b); }

    TCAD_EntityList& FTarget;
    const std::vector<TPointList>& FPaths;
    TPointList FCombined;
};

} // namespace

// Needs FPointListarray up to date, which NotifyChange sees to beforehand. Without a document it
// returns before the old pattern is cleared.
void THatch_::GeneratePattern() {
    TCAD_EntityList& target = *FHatchentities;
    DocumentServices* document = target.Document();
    if (!document) return;
    const ByBlockColour byBlock(*document);
    target.Clear();
    PatternBuilder builder(target, FPointListarray, FFlag75);
    for (const THatchpatterndata& data : FPatternLineData)
        builder.Run(Family(data));
}
