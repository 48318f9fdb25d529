/*
 * Edits, searches, measures, transforms and serializes the 3D point list. Bulk changes overwrite
 * the points in place and keep their number and order, while SortByVector reorders them. Extremes
 * start from infinities, so an empty selection is recognizable in the result. SaveToStream and
 * LoadFromSream share one layout, a count followed by packed coordinates, and must be changed
 * together.
 */
#include "cad/geometry/Point3DList.h"

#include "cad/geometry/MatrixUtils.h"

#include <QByteArray>
#include <QtEndian>

using geometry::RelativelyEqual;

namespace {

constexpr qsizetype CountSize = 4;
// Three 8-byte doubles, with no padding between points.
constexpr qsizetype PointSize = 24;

double ReadDouble(const char* aData) {
    return qFromLittleEndian<double>(aData);
}

} // namespace

void TPoint3DList::SetCapacity(int aValue) {
    if (aValue < Count()) {
        // A negative capacity is treated as zero and empties the list. The resize must come first,
        // since shrink_to_fit can only release room beyond the current size.
        FList.resize(size_t(std::max(aValue, 0)));
        FList.shrink_to_fit();
    } else {
        FList.reserve(size_t(aValue));
    }
}

void TPoint3DList::AddList(const TPoint3DList& aList) {
    AppendCopyOf(aList);
}

void TPoint3DList::AddList(const TPointList& aList) {
    FList.reserve(FList.size() + aList.size());
    FList.insert(FList.end(), aList.begin(), aList.end());
}

void TPoint3DList::Assign(const TPoint3DList* aSource) {
    AssignFrom(aSource);
}

bool TPoint3DList::Insert(int aIndex, const TPoint3D& aItem) {
    // A negative index throws, whereas one past Count is merely refused below; an index equal to
    // Count appends.
    if (aIndex < 0) throw EListIndexOutOfRange(aIndex);
    if (aIndex > Count()) return false;
    FList.insert(FList.begin() + aIndex, aItem);
    return true;
}

int TPoint3DList::IndexOf(const TPoint3D& aValue) const {
    // Searching from the back makes the last of several equal points win.
    for (int i = Count() - 1; i >= 0; --i) {
        if (FList[size_t(i)].Equals(aValue, 0)) return i;
    }
    return -1;
}

bool TPoint3DList::Contains(const TPoint3D& aValue) const {
    return std::any_of(FList.begin(), FList.end(), [&](const TPoint3D& p) { return p.Equals(aValue, 0); });
}

namespace {

// aPick writes the candidate value and returns whether the point takes part; the value is read
// only when it returns true.
template <typename Pick> double ExtremeWhere(const std::vector<TPoint3D>& aList, bool aMinimum, Pick aPick) {
    double result =
        aMinimum ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    for (const TPoint3D& p : aList) {
        double value;
        // fmin and fmax ignore a NaN operand, so a NaN coordinate does not displace a valid
        // extreme.
        if (aPick(p, value)) result = aMinimum ? std::fmin(result, value) : std::fmax(result, value);
    }
    return result;
}

} // namespace

double TPoint3DList::MinX(double aFixedY) const {
    return ExtremeWhere(FList, true, [=](const TPoint3D& p, double& v) {
        v = p.x;
        return RelativelyEqual(p.y, aFixedY);
    });
}

double TPoint3DList::MaxX(double aFixedY) const {
    return ExtremeWhere(FList, false, [=](const TPoint3D& p, double& v) {
        v = p.x;
        return RelativelyEqual(p.y, aFixedY);
    });
}

double TPoint3DList::MinY(double aFixedX) const {
    return ExtremeWhere(FList, true, [=](const TPoint3D& p, double& v) {
        v = p.y;
        return RelativelyEqual(p.x, aFixedX);
    });
}

double TPoint3DList::MaxY(double aFixedX) const {
    return ExtremeWhere(FList, false, [=](const TPoint3D& p, double& v) {
        v = p.y;
        return RelativelyEqual(p.x, aFixedX);
    });
}

bool TPoint3DList::GetBoundingCube(double& aMinX, double& aMinY, double& aMinZ, double& aMaxX, double& aMaxY,
                                   double& aMaxZ) const {
    const double inf = std::numeric_limits<double>::infinity();
    aMinX = aMinY = aMinZ = inf;
    aMaxX = aMaxY = aMaxZ = -inf;
    for (const TPoint3D& p : FList) {
        aMinX = std::fmin(aMinX, p.x);
        aMinY = std::fmin(aMinY, p.y);
        aMinZ = std::fmin(aMinZ, p.z);
        aMaxX = std::fmax(aMaxX, p.x);
        aMaxY = std::fmax(aMaxY, p.y);
        aMaxZ = std::fmax(aMaxZ, p.z);
    }
    return Count() > 0;
}

double TPoint3DList::MaxDistance() const {
    double result = 0;
    for (size_t i = 0; i < FList.size(); ++i) {
        // Starting at i + 1 visits each pair once, 6 distances for 4 points; the cost grows with
        // the square of the count.
        for (size_t j = i + 1; j < FList.size(); ++j)
            result = std::fmax(result, FList[i].Distance(FList[j]));
    }
    return result;
}

void TPoint3DList::Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg) {
    UpdateAll([&](const TPoint3D& p) { return p.Rotate(aCenter, aAxis, aAngleInDeg); });
}

void TPoint3DList::SetX(double aNewXValue) {
    for (TPoint3D& p : FList)
        p.x = aNewXValue;
}

void TPoint3DList::SetY(double aNewYValue) {
    for (TPoint3D& p : FList)
        p.y = aNewYValue;
}

void TPoint3DList::SetZ(double aNewZValue) {
    for (TPoint3D& p : FList)
        p.z = aNewZValue;
}

void TPoint3DList::Transform(const Matrix& aMatrix) {
    for (TPoint3D& p : FList)
        p = TransformPoint(p, aMatrix);
}

void TPoint3DList::Untransform(const Matrix& aMatrix) {
    // CADInvert works in place, so the caller's matrix is copied. Inverting once here also spares
    // an inversion for every point.
    Matrix inverse = aMatrix;
    inverse.CADInvert(1e-40f);
    Transform(inverse);
}

void TPoint3DList::FromOcsToWcs(const TPoint3D& aOcsAxis) {
    UpdateAll([&](const TPoint3D& p) { return p.FromOcsToWcs(aOcsAxis); });
}

void TPoint3DList::FromWcsToOcs(const TPoint3D& aOcsAxis) {
    UpdateAll([&](const TPoint3D& p) { return p.FromWcsToOcs(aOcsAxis); });
}

// aFunc receives a reference to the stored point and its result then replaces that point. It must
// not add or remove points of this list, which would invalidate the running loop.
void TPoint3DList::UpdateAll(const TPoint3DFunc& aFunc) {
    for (TPoint3D& p : FList)
        p = aFunc(p);
}

void TPoint3DList::SortByVector(const TPoint3D& aVector) {
    // The key is the position along aVector, whose length only scales all keys: (0,0,1) and
    // (0,0,5) both order by z, and (0,0,-1) reverses that order.
    SortByKey([&aVector](const TPoint3D& p) { return p.Dot(aVector); });
}

TPointList2D TPoint3DList::ToPointList2D(TConversionStategy2D3D aConversionStrategy) const {
    TPointList2D result;
    result.reserve(FList.size());
    for (const TPoint3D& p : FList)
        result.push_back(TPoint2D::FromPoint3D(p, aConversionStrategy));
    return result;
}

TPointList4D TPoint3DList::ToPointList4D(double aW) const {
    TPointList4D result;
    result.reserve(FList.size());
    for (const TPoint3D& p : FList)
        result.push_back(p.ToPoint4d(aW));
    return result;
}

void TPoint3DList::SaveToStream(QByteArray& aStream, double aFaktor) const {
    // The old content is overwritten from the start; two points need 4 + 2 * 24 = 52 bytes.
    aStream.resize(CountSize + PointSize * qsizetype(FList.size()));
    char* out = aStream.data();
    qToLittleEndian<qint32>(qint32(FList.size()), out);
    out += CountSize;
    for (const TPoint3D& p : FList) {
        for (double v : {p.x * aFaktor, p.y * aFaktor, p.z * aFaktor}) {
            qToLittleEndian<double>(v, out);
            out += 8;
        }
    }
}

void TPoint3DList::LoadFromSream(const QByteArray& aStream) {
    // Clearing first means that a stream too short for the count leaves an empty list, not the old
    // points.
    Clear();
    if (aStream.size() < CountSize) return;
    const char* data = aStream.constData();
    const qint32 n = qFromLittleEndian<qint32>(data);
    const qsizetype available = (aStream.size() - CountSize) / PointSize;
    // The stored count is limited to 0 at the low end and to the complete points present at the
    // high end: 60 bytes claiming 5 points yield (60 - 4) / 24 = 2. This keeps the reads inside
    // the buffer and bounds the reserve below.
    const qsizetype count = std::min<qsizetype>(std::max<qint32>(n, 0), available);
    FList.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const char* at = data + CountSize + i * PointSize;
        FList.push_back({ReadDouble(at), ReadDouble(at + 8), ReadDouble(at + 16)});
    }
}
