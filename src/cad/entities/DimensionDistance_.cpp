/*
 * Draws a two-point distance dimension into the dimension's block. The geometry rests on two
 * directions, M along the dimension line and X along the extension lines, between end 1 (E1) and
 * end 2 (LineDefPoint), so a derived kind changes the drawing by supplying other directions and
 * ends. Text placement starts as a distance from end 2 towards end 1 and becomes an offset along
 * M. AddDimensionLines cuts the line with the stored text frame, so the frame must stand at its
 * final place before that call. While the block is empty, the extents come from the definition
 * points.
 */
#include "cad/entities/DimensionDistance_.h"

#include "cad/entities/CADBlock.h"
#include "cad/entities/CADEntityList.h"
#include "cad/entities/CurveSnap.h"
#include "cad/entities/DimStyleView.h"
#include "cad/entities/DocumentServices.h"
#include "cad/entities/EntityConstants.h"
#include "cad/geometry/Intersections.h"
#include "cad/geometry/MatrixUtils.h"
#include "cad/geometry/PointUtils.h"

#include <cmath>
#include <numbers>

namespace {

// An arrow handle equal to this text is drawn as a solid triangle in AddArrowHeads, without a look
// into the block table.
const QString BuiltInArrow = QStringLiteral("00");

// g' of the offsets: DIMGAP when positive, else twice its magnitude.
double GapPrime(const TCAD_DimStyleView& Style) {
    // DIMGAP 0.5 gives 0.5, -0.5 gives 1 and 0 gives 0, so the result is not negative.
    return Style.DIMGAP() > 0 ? Style.DIMGAP() : 2 * std::fabs(Style.DIMGAP());
}

} // namespace

TPoint3D TDimensionDistance_::GetExtLineDirection() const {
    // Coinciding points would leave a zero vector to normalise. The turned line direction stands
    // in for it: (1, 0, 0) becomes (0, 1, 0).
    if (SamePoint(LineDefPoint(), P3(), PointTolerance)) {
        const TPoint3D m = GetLineDirection();
        return {-m.y, m.x, m.z};
    }
    return (LineDefPoint() - P3()).Normalize();
}

TPoint3D TDimensionDistance_::TowardsEnd1() const {
    const TPoint3D d = E1() - LineDefPoint();
    // With a measured length of zero the two ends coincide and the difference has no direction.
    // The reversed line direction is used then, as M runs from end 1 to end 2 in the usual case.
    return d.VectorLength() > 0 ? d.Normalize() : GetLineDirection().Negate();
}

TPoint3D TDimensionDistance_::GetTextDirection(const TCAD_DimStyleView& Style) const {
    // An explicit text angle wins over DIMJUST and over the upright rule. It is held in radians
    // and converted to degrees for Rotate.
    if (TextAngle() != 0) return XAxis3D.Rotate(ZeroPoint3D, ZAxis3D, TextAngle() * 180 / std::numbers::pi);
    const TPoint3D d = OverExtensionLine(Style.DIMJUST()) ? GetExtLineDirection() : GetLineDirection();
    if (KeepsTextUpright()) {
        const double angle = GetVectorAngleXY(d);
        // The angle is in degrees. A direction at 135 is reversed to 315, while one at 80 is left
        // alone.
        if (angle >= 90 && angle <= 270) return d.Negate();
    }
    return d;
}

void TDimensionDistance_::AddDefPoints(const TCAD_DimStyleView& Style) {
    AddBlockPoint(P2(), Style.DIMCLRE());
    AddBlockPoint(P3(), Style.DIMCLRE());
}

void TDimensionDistance_::AddExtensionLines(const TCAD_DimStyleView& Style) {
    // X is taken once, on P3's side, and serves both extension lines, which keeps them parallel in
    // their offsets.
    const TPoint3D X = GetExtLineDirection();
    // DIMEXO leaves a gap at the measured point and DIMEXE runs past the dimension line. With
    // DIMEXO 0.6 and DIMSCALE 2 the line starts 1.2 away from the point.
    const double o = Style.DIMEXO() * Style.DIMSCALE(), x = Style.DIMEXE() * Style.DIMSCALE();
    if (Style.DIMSE1() != 1) AddBlockLine(P3() + X * o, LineDefPoint() + X * x, Style.DIMCLRE());
    if (Style.DIMSE2() != 1) AddBlockLine(P2() + X * o, E1() + X * x, Style.DIMCLRE());
}

void TDimensionDistance_::AddArrowHeads(const TCAD_DimStyleView& Style, bool ArrowsOutside) {
    const TPoint3D M = GetLineDirection(), X = GetExtLineDirection();
    const double s = Style.DIMSCALE();
    const TPoint3D end1 = E1(), end2 = LineDefPoint();
    const std::int16_t colour = Style.DIMCLRD();
    // A tick size other than 0 takes precedence over the arrow blocks. Ticks are symmetric about
    // their end, so ArrowsOutside has no influence on them.
    if (Style.DIMTSZ() != 0) {
        const double h = Style.DIMTSZ() * s / 2;
        // The tick is the diagonal between M and X. With DIMTSZ 2, scale 1, M = (1, 0) and X = (0,
        // 1), it runs from (-1, -1) to (1, 1) around the end.
        const TPoint3D v = X * h + M * h;
        if (Style.DIMSD1() != 1) AddBlockLine(end1 + v, end1 - v, colour);
        if (Style.DIMSD2() != 1) AddBlockLine(end2 + v, end2 - v, colour);
        return;
    }
    const double size = Style.DIMASZ() * s;
    // w is half the base width, so a head is three times as long as it is wide: size 3 gives a
    // base of 0.5 to either side.
    const TPoint3D r = M * size, w = X * (size / 6);
    const double angle = std::atan2(M.y, M.x);
    const TCAD_BlockList* table = Document() ? Document()->BlockTable() : nullptr;
    // Base centre one arrow length inwards (sign +1 at end 1, -1 at end 2), outwards with the arrows outside.
    const auto arrow = [&](const TPoint3D& tip, const QString& handle, double inwards, bool turned) {
        if (handle == BuiltInArrow) {
            const TPoint3D base = tip + r * (ArrowsOutside ? -inwards : inwards);
            // The tip is passed twice, which reduces the four-cornered solid to a triangle.
            AddBlockSolid(tip, tip, base + w, base - w, colour);
            return;
        }
        // Without a block table the insert is still added, with an empty block name.
        const QString name = table ? table->GetBlockNameByHandle(handle) : QString();
        AddArrowInsert(tip, {size, size, ArrowInsertDepth(size)}, name,
                       angle + (turned ? std::numbers::pi : 0), colour);
    };
    // With DIMSAH 1 each end takes its own block; any other value uses DIMBLK for both.
    const bool perEnd = Style.DIMSAH() == 1;
    // The two calls pass opposite values for turned, so exactly one of the two ends is rotated by
    // half a turn. Changing ArrowsOutside swaps which one it is.
    if (Style.DIMSD1() != 1) arrow(end1, perEnd ? Style.DIMBLK1() : Style.DIMBLK(), 1, !ArrowsOutside);
    if (Style.DIMSD2() != 1) arrow(end2, perEnd ? Style.DIMBLK2() : Style.DIMBLK(), -1, ArrowsOutside);
}

double TDimensionDistance_::TableDistance(const TCAD_DimStyleView& Style, double TextExtent, TDimFitFlags Fit,
                                          bool KeepPlace) const {
    // The result is measured from end 2 towards end 1: 0 is end 2, D is end 1, and values below 0
    // or above D lie outside the dimension.
    const double D = GetDimensionValue(), T = TextExtent, c = T / 2;
    const double g = std::fabs(Style.DIMGAP()), a = Style.DIMASZ(), s = Style.DIMSCALE(), t = Style.DIMTXT();
    const TDimArrowInfo info = GetArrowInfo(Style);
    // The text fits when its extent, a gap on either side and the arrows have room. T 3, g 0.5 and
    // ArrowLength 2 at scale 1 need 6, so D = 10 fits and D = 5 does not.
    const bool fits = KeepPlace || !(D < 2 * g * s + T + info.ArrowLength);
    switch (Style.DIMJUST()) {
    case 3:
        // The centre stands beyond the extension line by the gap and half the text height. D 10,
        // gap 0.5 and DIMTXT 2 give 11.5 here and 1.5 for DIMJUST 4.
        return D + s * (GapPrime(Style) + t / 2);
    case 4:
        return s * (GapPrime(Style) + t / 2);
    case 0:
    case 1:
    case 2:
        break;
    default:
        return 0;
    }
    if (!Fit.TextOutside) {
        // Leaves one gap and one arrow between the text and end 1. With D 10, T 3, g 0.5 and a 1
        // the centre is at 7 and the text ends at 8.5. DIMJUST 2 mirrors this to 3. Without room
        // both fall back to the middle.
        if (Style.DIMJUST() == 1) return fits ? D - (c + (g + a) * s) : D / 2;
        if (Style.DIMJUST() == 2) return fits ? c + (a + g) * s : D / 2;
        double d = D / 2;
        // When one end alone has an arrow with length, the text is centred in what that arrow
        // leaves free. With D 10 and an arrow of 1 at end 2, the centre is 5.5, the middle of 1 to
        // 10.
        if (info.NoLength1 && !info.NoLength2) d += a * s / 2;
        if (info.NoLength2 && !info.NoLength1) d -= a * s / 2;
        return d;
    }
    // Clearance between the end and the near edge of the text. Arrows inside need the gap and one
    // arrow; arrows outside need the gap and two arrow lengths, for the head and its stub; marks
    // without length need the gap alone.
    const double off = !Fit.ArrowsOutside                 ? s * std::fabs(Style.DIMGAP() + a)
                       : info.NoLength1 && info.NoLength2 ? g * s
                                                          : s * std::fabs(Style.DIMGAP() + 2 * a);
    // With D 10, c 1.5 and off 2.5 the centre is at 14 beyond end 1, or at -4 beyond end 2.
    return Style.DIMJUST() == 1 ? D + c + off : -(c + off);
}

std::optional<double> TDimensionDistance_::TextDistance(const TCAD_DimStyleView& Style, double TextExtent,
                                                        TDimFitFlags Fit) const {
    return TableDistance(Style, TextExtent, Fit, false);
}

double TDimensionDistance_::GetTextPosAlong(const TCAD_DimStyleView& Style, bool& BreakLine,
                                            double TextExtent, TDimFitFlags Fit) {
    // Turned text over an extension line gets no offset along the line; the break is requested
    // instead.
    if (OverExtensionLine(Style.DIMJUST()) && TextAngle() != 0) {
        BreakLine = true;
        return 0;
    }
    const std::optional<double> d = TextDistance(Style, TextExtent, Fit);
    // No distance means that the text stays at its reference point.
    if (!d) return 0;
    const TPoint3D centre = LineDefPoint() + TowardsEnd1() * *d;
    // The sign is chosen for callers that subtract the offset. With the reference at (10, 0), M =
    // (1, 0) and the centre at (7, 0) the result is 3, and reference - M * 3 leads back to the
    // centre.
    return (TextReference(Fit) - centre).Dot(GetLineDirection());
}

double TDimensionDistance_::OutsideLeaderLength(const TCAD_DimStyleView& Style, double TextExtent) const {
    return TextExtent + (2 * Style.DIMGAP() + Style.DIMASZ()) * Style.DIMSCALE();
}

// Works in three stages: find the gap around the text, draw the line for the arrangement of text
// and arrows, then add the DIMDLE prolongation. BreakLine comes in as a request and is replaced by
// whether a gap was really found.
void TDimensionDistance_::AddDimensionLines(const TCAD_DimStyleView& Style, const TDimTextOffset& TextOffset,
                                            double TextExtent, bool BreakLine, const TDimArrowInfo& ArrowInfo,
                                            TDimFitFlags Fit) {
    const TPoint3D M = GetLineDirection(), X = GetExtLineDirection();
    const double s = Style.DIMSCALE();
    const TPoint3D r = M * (Style.DIMASZ() * s);
    const TPoint3D end1 = E1(), end2 = LineDefPoint();
    const double D = GetDimensionValue(), c = TextExtent / 2;
    const bool sd1 = Style.DIMSD1() == 1, sd2 = Style.DIMSD2() == 1;
    const bool length1 = !ArrowInfo.NoLength1, length2 = !ArrowInfo.NoLength2;
    const std::int16_t colour = Style.DIMCLRD();
    const auto line = [&](const TPoint3D& a, const TPoint3D& b) { AddBlockLine(a, b, colour); };
    // Decides the drawing case only. The search for the gap below still goes by Fit.TextOutside,
    // because that tells where the text really stands.
    const bool textOutside = Fit.TextOutside && !TextOutsideStaysCentred(Style);

    // The gap around the text frame: N nearer to end 1, F the other.
    const TPoint3D centre = TextReference(Fit) - M * TextOffset.Along;
    // Both gap points start at the same place, half a text extent along M from the centre. Without
    // a gap this is where the outside line of the last case ends.
    TPoint3D N = centre + M * c, F = N;
    const TPoint3DList& frame = TextFramePoints();
    // Without a frame that crosses the line there is no gap.
    const bool breakRequested = BreakLine;
    BreakLine = false;
    if (breakRequested && frame.Count() == 4) {
        TPoint3D from = end1, to = end2;
        // Text outside does not lie between the ends, so the cutting line is lengthened both ways
        // to reach past it. With D 10 and the text centre 4 from its end, R is 28.
        if (Fit.TextOutside) {
            const TPoint3D mid = TextMidPoint().FromWcsToOcs(Extrusion());
            const double R = 2 * (D + mid.Distance(Style.DIMJUST() == 1 ? end1 : end2));
            from = end1 - M * R;
            to = end2 + M * R;
        }
        // Top, left, bottom, right.
        const int edges[4][2] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}};
        // The edge table depends on the corner order of BuildTextFrame: top left, bottom left,
        // bottom right, top right. Edges e and e + 2 are opposite each other.
        TPoint3D hit[4];
        bool hits[4];
        for (int e = 0; e < 4; ++e)
            hits[e] = LineLineIntersection(from, to, frame.Items(edges[e][0]), frame.Items(edges[e][1]),
                                           hit[e], true, 1e-10L);
        // A gap needs two opposite edges to be cut: top and bottom, or left and right. A line that
        // cuts just a corner, such as top and left, stays whole.
        const int pair = hits[0] && hits[2] ? 0 : hits[1] && hits[3] ? 1 : -1;
        if (pair >= 0) {
            BreakLine = true;
            N = hit[pair];
            F = hit[pair + 2];
            // Edge order says nothing about distance, so the points are sorted here; the halves
            // drawn below rely on N facing end 1.
            if (N.Distance(end1) > F.Distance(end1)) std::swap(N, F);
        }
    }

    // With arrows outside, the stretch between the ends is drawn on request, or when exactly one
    // half is suppressed.
    const bool between = Style.DIMTOFL() == 1 || sd1 != sd2;
    if (OverExtensionLine(Style.DIMJUST())) {
        // Text over an extension line leaves the dimension line free, so it is drawn in one piece,
        // shortened by an arrow where the mark has length.
        line(length1 ? end1 + r : end1, length2 ? end2 - r : end2);
        const TPoint3D carrier = Style.DIMJUST() == 3 ? end1 : end2;
        AddBlockLine(carrier + X * Style.DIMEXE(), carrier + X * (c + TextOffset.Across), Style.DIMCLRE());
    } else if (!textOutside && !Fit.ArrowsOutside) {
        const TPoint3D start = length1 ? end1 + r : end1, stop = length2 ? end2 - r : end2;
        if (!BreakLine && !sd1 && !sd2) {
            line(start, stop);
        } else {
            // Each half belongs to its own end. With a gap, end 1 draws up to N and end 2 from F;
            // without one, the half that is not suppressed draws the full line.
            if (!sd1) line(start, BreakLine ? N : stop);
            if (!sd2) line(BreakLine ? F : start, stop);
        }
    } else if (!textOutside) {
        if (between) {
            if (BreakLine) {
                line(end1, N);
                line(F, end2);
            } else {
                line(end1, end2);
            }
        }
        // The head fills the first arrow length outside and the stub follows it: with end 1 at 0
        // and an arrow of 1 it runs from -1 to -2. A mark without length gets its stub inwards,
        // from 0 to 1.
        if (!sd1) length1 ? line(end1 - r, end1 - r * 2) : line(end1, end1 + r);
        if (!sd2) length2 ? line(end2 + r, end2 + r * 2) : line(end2, end2 - r);
    } else {
        // DIMJUST 1 puts the text beyond end 1, any other value reaching this case beyond end 2.
        const bool atEnd1 = Style.DIMJUST() == 1;
        const TPoint3D textEnd = atEnd1 ? end1 : end2, farEnd = atEnd1 ? end2 : end1;
        const TPoint3D outwards = atEnd1 ? M.Negate() : M;
        // The gap point that faces the dimension.
        const TPoint3D facing = N.Distance(farEnd) < F.Distance(farEnd) ? N : F;
        if (!Fit.ArrowsOutside) {
            if (!BreakLine)
                line(textEnd, textEnd + outwards * OutsideLeaderLength(Style, TextExtent));
            else
                line(textEnd, facing);
        } else if (!(sd1 && sd2)) {
            if (between) line(end1, end2);
            const bool farSuppressed = atEnd1 ? sd2 : sd1, textSuppressed = atEnd1 ? sd1 : sd2;
            const bool farLength = atEnd1 ? length2 : length1, textLength = atEnd1 ? length1 : length2;
            if (!farSuppressed) {
                if (farLength)
                    line(farEnd - outwards * Style.DIMASZ() * s, farEnd - outwards * Style.DIMASZ() * s * 2);
                else
                    line(farEnd, farEnd + outwards * Style.DIMASZ() * s);
            }
            // Starts behind the outside arrow head when there is one; a suppressed head or a mark
            // without length leaves nothing to skip.
            const TPoint3D start =
                textLength && !textSuppressed ? textEnd + outwards * Style.DIMASZ() * s : textEnd;
            line(start, facing);
        } else if (between) {
            line(end1, end2);
        }
    }
    if (Style.DIMDLE() != 0) {
        line(end1, end1 - M * Style.DIMDLE());
        line(end2, end2 + M * Style.DIMDLE());
    }
}

void TDimensionDistance_::RebuildExtents() {
    TCAD_Block* block = CurrentBlock();
    if (block && block->EntityList()->Count() > 0) {
        TDimension_::RebuildExtents();
        return;
    }
    // The box starts inverted, so the first point sets both corners.
    TPoint3D hi{-ExtentLimit, -ExtentLimit, -ExtentLimit}, lo{ExtentLimit, ExtentLimit, ExtentLimit};
    const auto grow = [&](const TPoint3D& p) {
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    };
    grow(P2());
    grow(P3());
    grow(LineDefPoint());
    // While the dimension is dirty, the text position has not been settled by a rebuild and is
    // left out.
    if (!DimOptions().contains(doDimensionDirty)) {
        grow(TextMidPoint());
        const TPoint3DList& frame = TextFramePoints();
        if (FramesEmptyExtents()) {
            if (frame.Count() > 0) {
                for (int i = 0; i < frame.Count(); ++i)
                    grow(frame.Items(i));
            } else if (const TCAD_DimStyleView* style = GetDimStyle()) {
                // The frame is built for measuring alone and must be cleared again, or the next
                // call would find four points and take them for a real frame.
                BuildTextFrame(*style, 1);
                const double m = style->DIMTXT() * style->DIMSCALE();
                const TPoint3DList& unit = TextFramePoints();
                grow({unit.MaxX() + m, unit.MaxY() + m, 0});
                grow({unit.MinX() - m, unit.MinY() - m, 0});
                ClearTextFrame();
            }
        }
    }
    GrowExtentsByBox(lo, hi);
}

void TDimensionDistance_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    if (!TouchForSnap(P_, FCI, Fangresult, SnapMode::Insertion)) return;
    const Matrix* ocs = OCS_WCS();
    Matrix m = ocs ? *ocs : IdentityMatrix;
    // For a dimension that is itself part of a block, its own matrix is combined with the one of
    // the surrounding context.
    if (ParentEntityList() && ParentEntityList()->ListType() == eltBlock)
        m = CombineMatrices(ocs, FCI.OCS).value_or(IdentityMatrix);
    for (const TPoint3D& p : {LineDefPoint(), TextMidPoint(), P2(), P3()})
        if (Check_closest_vertex(FCI.map_fn(p, &m), P_, Fangresult, SnapMode::Insertion,
                                 TransformPoint(p, m)))
            Fangresult.Entity = this;
}
