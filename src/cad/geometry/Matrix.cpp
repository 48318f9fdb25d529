/*
 * Keeps a dense matrix as a vector of columns and edits, combines, solves, inverts and streams it.
 * Public calls name the column first, while the private At takes the row first and checks no
 * range, so code here either stays within Acol and Arow or goes through getvalues and setvalues.
 * The solvers factor the matrix in place and then substitute forwards and backwards into a result
 * column, so the coefficients are gone afterwards; the determinants work on a copy. Acol and Arow
 * must match the sizes of the vectors, so every edit that resizes updates the count along with the
 * storage.
 */
#include "cad/geometry/Matrix.h"

#include "platform/RuntimeErrors.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

const char* const NotSquareText = "Matrix Not Square.";
constexpr char Signature[4] = {3, 'M', 'M', 'E'};
constexpr quint16 FormatTag = 9554;
constexpr quint16 FormatVersion = 257;
// Four signature bytes, two 16-bit words and two 32-bit dimensions: 4 + 2 + 2 + 4 + 4.
constexpr qint64 HeaderSize = 16;
// More columns or rows than a stream may announce: beyond this even an empty matrix costs too much memory.
constexpr qint32 DimensionLimit = 1 << 16;

// One generator for the whole process, seeded on first use, so successive random fills continue
// one sequence instead of repeating it.
std::mt19937& FillGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// Values closer than 1e-15 count as equal in the scaled-pivot determinant.
bool NearlyEqual(long double a, long double b) {
    // The limit is absolute, not relative to a and b, so a pivot smaller than 1e-15 counts as zero
    // even in a matrix whose elements are all tiny.
    return std::fabs(a - b) < 1e-15L;
}

// The 1-based indices aStart..aEnd (either order) that exist among 1..aCount; false when none do.
bool ExistingRange(int aStart, int aEnd, int aCount, int& aFirst, int& aLast) {
    // For example 5 and 2 with a count of 3 become 2..5 and are then cut to 2..3.
    if (aEnd < aStart) std::swap(aStart, aEnd);
    if (aStart > aCount || aEnd < 1) return false;
    aFirst = std::max(aStart, 1);
    aLast = std::min(aEnd, aCount);
    return true;
}

} // namespace

TMatrix::TMatrix(int x, int y) {
    RecreateMatrix(x, y);
}

// The arguments swap places here: x is the column, but At wants the row first.
double TMatrix::getvalues(int x, int y) const {
    return Contains(x, y) ? At(y, x) : 0.0;
}

void TMatrix::setvalues(int x, int y, double value) {
    if (Contains(x, y)) At(y, x) = value;
}

// Negative sizes become 0, and the old elements are discarded even when the size stays the same.
// ReverseBit keeps its value.
void TMatrix::RecreateMatrix(int x, int y) {
    Acol = std::max(x, 0);
    Arow = std::max(y, 0);
    AItems.assign(size_t(Acol), std::vector<double>(size_t(Arow), 0.0));
}

// Copies the size and the elements but not ReverseBit, unlike a plain assignment.
void TMatrix::CopyFromMatrix(const TMatrix& z) {
    if (&z == this) return;
    Acol = z.Acol;
    Arow = z.Arow;
    AItems = z.AItems;
}

void TMatrix::FillMatrixWithValue(double z) {
    for (auto& column : AItems)
        std::fill(column.begin(), column.end(), z);
}

// Walks row by row, so counter is the 1-based position of a cell in reading order. For 2 x 2, mode
// 2 gives 1, 2, 3, 4 and mode 3 gives 4, 3, 2, 1. An unknown mode returns at the first cell and
// leaves the matrix as it was.
void TMatrix::FillMatrix(int mode) {
    const int size = Acol * Arow;
    int counter = 0;
    // An empty matrix would make the upper bound -1, below the lower one, which the distribution
    // does not allow.
    std::uniform_int_distribution<int> random(0, std::max(size - 1, 0));
    for (int r = 1; r <= Arow; ++r) {
        for (int c = 1; c <= Acol; ++c) {
            ++counter;
            double& value = At(r, c);
            switch (mode) {
            case 0:
                value = 0;
                break;
            case 1:
                value = r == c ? 1 : 0;
                break;
            case 2:
                value = counter;
                break;
            case 3:
                value = size - counter + 1;
                break;
            case 4:
            case 5:
                value = random(FillGenerator());
                break;
            default:
                return;
            }
        }
    }
}

void TMatrix::FillRow(int mode, int Row_) {
    if (mode != 0 || Row_ < 1 || Row_ > Arow) return;
    for (int c = 1; c <= Acol; ++c)
        At(Row_, c) = 0;
}

void TMatrix::AddRow() {
    for (auto& column : AItems)
        column.push_back(0);
    // The count is kept apart from the vectors because a matrix without columns has no vector that
    // could tell its number of rows.
    ++Arow;
}

void TMatrix::AddCOl() {
    AItems.emplace_back(size_t(Arow), 0.0);
    ++Acol;
}

void TMatrix::InsertRow(int x) {
    if (x < 1 || x > Arow) return;
    for (auto& column : AItems)
        column.insert(column.begin() + (x - 1), 0.0);
    ++Arow;
}

void TMatrix::InsertCol(int x) {
    if (x < 1 || x > Acol + 1) return;
    AItems.insert(AItems.begin() + (x - 1), std::vector<double>(size_t(Arow), 0.0));
    ++Acol;
}

void TMatrix::DeleteRow(int x) {
    DeleteRows(x, x);
}

void TMatrix::DeleteCol(int x) {
    DeleteCols(x, x);
}

// With 4 rows, deleting 2..9 is cut to 2..4; the half-open erase from offset 1 to offset 4 drops
// three values per column, and Arow falls to 1.
void TMatrix::DeleteRows(int StartDelIndex, int EndDelIndex) {
    int first = 0, last = 0;
    if (!ExistingRange(StartDelIndex, EndDelIndex, Arow, first, last)) return;
    for (auto& column : AItems)
        column.erase(column.begin() + (first - 1), column.begin() + last);
    Arow -= last - first + 1;
}

void TMatrix::DeleteCols(int StartDelIndex, int EndDelIndex) {
    int first = 0, last = 0;
    if (!ExistingRange(StartDelIndex, EndDelIndex, Acol, first, last)) return;
    AItems.erase(AItems.begin() + (first - 1), AItems.begin() + last);
    Acol -= last - first + 1;
}

void TMatrix::Exchange(int x, int y, int x2, int y2) {
    if (!Contains(x, y) || !Contains(x2, y2)) return;
    std::swap(At(y, x), At(y2, x2));
}

void TMatrix::ExchangeCols(int x1, int x2) {
    if (x1 >= 1 && x1 <= Acol && x2 >= 1 && x2 <= Acol)
        std::swap(AItems[size_t(x1 - 1)], AItems[size_t(x2 - 1)]);
}

void TMatrix::ExchangeRows(int y1, int y2) {
    if (y1 < 1 || y1 > Arow || y2 < 1 || y2 > Arow) return;
    for (auto& column : AItems)
        std::swap(column[size_t(y1 - 1)], column[size_t(y2 - 1)]);
}

// Only bounds beyond the last column or row raise. Bounds below 1 pass and read as zeros through
// getvalues, and an end before its start gives an empty part.
void TMatrix::TakeMatrixPart(int x, int y, int x1, int y1, std::unique_ptr<TMatrix>& A) const {
    if (x > Acol || x1 > Acol || y > Arow || y1 > Arow)
        throw EAssertionFailed(QStringLiteral("index out of bounds in TMatrix.TakeMatrixPart"));
    const int columns = std::max(x1 - x + 1, 0);
    const int rows = std::max(y1 - y + 1, 0);
    if (!A)
        A = std::make_unique<TMatrix>(columns, rows);
    else if (A->Acol != columns || A->Arow != rows)
        A->RecreateMatrix(columns, rows);
    TakePartsOfMatrixPart(x, y, x1, y1, 1, 1, *A);
}

// Reading through getvalues and writing through setvalues does the clipping on both sides: a
// source cell outside this matrix arrives as 0, a target cell outside A is skipped.
void TMatrix::TakePartsOfMatrixPart(int x, int y, int x1, int y1, int v, int w, TMatrix& A) const {
    for (int c = x; c <= x1; ++c) {
        for (int r = y; r <= y1; ++r)
            A.setvalues(v + c - x, w + r - y, getvalues(c, r));
    }
}

void TMatrix::PlaceMatrixPart(const TMatrix& A, int x, int y) {
    for (int c = 1; c <= A.Acol; ++c) {
        for (int r = 1; r <= A.Arow; ++r)
            setvalues(x + c - 1, y + r - 1, A.At(r, c));
    }
}

void TMatrix::AddAndPlaceMatrixPart(const TMatrix& A, int x, int y) {
    for (int c = 1; c <= A.Acol; ++c) {
        for (int r = 1; r <= A.Arow; ++r)
            setvalues(x + c - 1, y + r - 1, getvalues(x + c - 1, y + r - 1) + A.At(r, c));
    }
}

// The sizes are compared before the first element changes, so a refused call leaves this matrix
// untouched.
void TMatrix::AddMatrix(const TMatrix& m) {
    if (m.Acol != Acol || m.Arow != Arow) throw EMathError(QStringLiteral("Appliyng Matrix Not Same Size"));
    for (int c = 1; c <= Acol; ++c)
        for (int r = 1; r <= Arow; ++r)
            At(r, c) += m.At(r, c);
}

void TMatrix::SubMatrix(const TMatrix& m) {
    if (m.Acol != Acol || m.Arow != Arow) throw EMathError(QStringLiteral("Appliyng Matrix Not Same Size"));
    for (int c = 1; c <= Acol; ++c)
        for (int r = 1; r <= Arow; ++r)
            At(r, c) -= m.At(r, c);
}

void TMatrix::MulMatrixPerDouble(double z) {
    for (auto& column : AItems)
        for (double& value : column)
            value *= z;
}

void TMatrix::DivMatrixPerDouble(double z) {
    if (z == 0) throw EZeroDivide(QStringLiteral("Evaluting Can't Complete Because Deviding By Zero"));
    for (auto& column : AItems)
        for (double& value : column)
            value /= z;
}

void TMatrix::MulMatrix(const TMatrix& s, const TMatrix& t) {
    if (s.Acol != t.Arow)
        throw EMathError(QStringLiteral("Diese Matrizen können nicht multipliziert werden"));
    // Built apart, so that s or t may be this matrix itself.
    TMatrix product(t.Acol, s.Arow);
    // Column i of t is combined with row j of s, so the product has the columns of t and the rows
    // of s.
    for (int i = 1; i <= t.Acol; ++i) {
        for (int j = 1; j <= s.Arow; ++j) {
            double sum = 0;
            for (int k = 1; k <= s.Acol; ++k)
                sum += s.At(j, k) * t.At(k, i);
            product.At(j, i) = sum;
        }
    }
    *this = std::move(product);
}

// Of a right-hand side only the number of rows is checked. The solvers read its first column and
// ignore further ones.
void TMatrix::RequireSquare(const TMatrix* aRightHandSide) const {
    if (Arow != Acol || (aRightHandSide != nullptr && aRightHandSide->Arow != Arow))
        throw EMathError(QString::fromLatin1(NotSquareText));
}

// The multiplier takes the place of the element it eliminates, so both factors fit into one
// matrix. With rows (2, 1) and (4, 5) and p = 1, l is 4 / 2 = 2 and the second row becomes (2, 3).
// The pivot must not be zero.
void TMatrix::EliminateBelow(int p) {
    const int n = Arow;
    for (int r = p + 1; r <= n; ++r) {
        const double l = At(r, p) / At(p, p);
        At(r, p) = l;
        for (int c = p + 1; c <= n; ++c)
            At(r, c) -= l * At(p, c);
    }
}

// Works upwards from the last row, because each unknown needs those below it. Sizing LoesV wipes
// it first, so it must not be the matrix that holds the factors.
void TMatrix::BackSubstitute(const std::vector<double>& y, TMatrix& LoesV) const {
    const int n = Arow;
    LoesV.RecreateMatrix(1, n);
    for (int r = n; r >= 1; --r) {
        double value = y[size_t(r)];
        for (int c = r + 1; c <= n; ++c)
            value -= At(r, c) * LoesV.At(c, 1);
        LoesV.At(r, 1) = value / At(r, r);
    }
}

// The lower factor has an implied diagonal of ones, hence no division in the forward pass. All of
// aRightHandSide is consumed into y before LoesV is resized, so the two may be the same matrix.
void TMatrix::SubstituteLU(const TMatrix& aRightHandSide, TMatrix& LoesV) const {
    const int n = Arow;
    std::vector<double> y(size_t(n) + 1, 0.0);
    for (int r = 1; r <= n; ++r) {
        double value = aRightHandSide.getvalues(1, r);
        for (int c = 1; c < r; ++c)
            value -= At(r, c) * y[size_t(c)];
        y[size_t(r)] = value;
    }
    BackSubstitute(y, LoesV);
}

// Rows are not exchanged, so each diagonal element must be nonzero when its turn comes. With rows
// (2, 1) and (4, 5) and right-hand side (3, 9), y is (3, 9 - 2 * 3 = 3), and the back substitution
// gives 3 / 3 = 1 and (3 - 1) / 2 = 1.
void TMatrix::DreieckSolve(const TMatrix& V1, TMatrix& LoesV) {
    RequireSquare(&V1);
    for (int p = 1; p < Arow; ++p)
        EliminateBelow(p);
    SubstituteLU(V1, LoesV);
}

void TMatrix::DreieckSolve_WithPivot(const TMatrix& V1, TMatrix& LoesV) {
    RequireSquare(&V1);
    const int n = Arow;
    TMatrix permutation(n, n);
    permutation.FillMatrix(1);
    for (int p = 1; p < n; ++p) {
        // The largest element of the column becomes the pivot, which keeps the multipliers at 1 or
        // below in magnitude and limits the growth of rounding errors.
        int pivotRow = p;
        for (int r = p + 1; r <= n; ++r) {
            if (std::fabs(At(r, p)) > std::fabs(At(pivotRow, p))) pivotRow = r;
        }
        if (pivotRow != p) {
            // Whole rows move, including the multipliers already stored on the left; otherwise the
            // lower factor would no longer belong to the permuted rows.
            ExchangeRows(p, pivotRow);
            permutation.ExchangeRows(p, pivotRow);
        }
        // The pivot is the largest candidate, so a zero here means the column is zero from row p
        // down.
        if (At(p, p) == 0) throw EMathError(QStringLiteral("Null-Wert in der Matrixdiagonalen %1").arg(p));
        EliminateBelow(p);
    }
    // The exchanges collected in the identity matrix are applied to the right-hand side in one
    // product, which puts its rows in the same order as the factors.
    TMatrix permuted;
    permuted.MulMatrix(permutation, V1);
    SubstituteLU(permuted, LoesV);
}

// Splits a symmetric positive definite matrix into L times its transpose. Only the diagonal and
// the lower triangle are read, so asymmetry goes unnoticed. For rows (4, 2) and (2, 5) the factor
// is 2, then 2 / 2 = 1, then sqrt(5 - 1 * 1) = 2. When the radicand falls below 1e-8 the call
// raises with the columns before it already overwritten.
void TMatrix::Cholesky(bool aSkipZeros) {
    RequireSquare(nullptr);
    const int n = Arow;
    // Whether L(r, c) is not zero; products with a zero factor are left out of the sums.
    std::vector<std::vector<bool>> nonZero(size_t(n) + 1, std::vector<bool>(size_t(n) + 1, true));
    auto product = [&](int r1, int c1, int r2, int c2) {
        if (aSkipZeros && (!nonZero[size_t(r1)][size_t(c1)] || !nonZero[size_t(r2)][size_t(c2)])) return 0.0;
        return At(r1, c1) * At(r2, c2);
    };
    for (int c = 1; c <= n; ++c) {
        double sum = 0;
        for (int k = 1; k < c; ++k)
            sum += product(c, k, c, k);
        const double radicand = At(c, c) - sum;
        if (radicand < 1e-8)
            throw EMathError(QStringLiteral("Die Matrix ist singulär und kann nicht zerlegt werden"));
        At(c, c) = std::sqrt(radicand);
        nonZero[size_t(c)][size_t(c)] = std::fabs(At(c, c)) > 1e-12;
        for (int r = c + 1; r <= n; ++r) {
            double value = At(r, c);
            for (int k = 1; k < c; ++k)
                value -= product(r, k, c, k);
            value /= At(c, c);
            At(r, c) = value;
            // Mirrors the factor into the upper triangle, where BackSubstitute expects to find the
            // transpose.
            At(c, r) = value;
            nonZero[size_t(r)][size_t(c)] = std::fabs(value) > 1e-12;
        }
    }
}

// Run this once, then CholeskyExecution for as many right-hand sides as needed; the execution does
// not alter the factors. Elements up to 1e-12 in magnitude are left out of the sums but stay in
// the matrix.
void TMatrix::CholeskyPreparation() {
    Cholesky(true);
}

// Expects the factors of a preceding decomposition in this matrix. Without V1 it returns and
// leaves LoesV as it was; rows missing from V1 count as 0.
void TMatrix::CholeskyExecution(const TMatrix* V1, TMatrix& LoesV) const {
    if (V1 == nullptr) return;
    const int n = Arow;
    std::vector<double> y(size_t(n) + 1, 0.0);
    for (int r = 1; r <= n; ++r) {
        double value = V1->getvalues(1, r);
        for (int k = 1; k < r; ++k)
            value -= At(r, k) * y[size_t(k)];
        // Unlike the unit lower factor of the elimination solvers, this one has a real diagonal,
        // so the forward pass divides too.
        y[size_t(r)] = value / At(r, r);
    }
    BackSubstitute(y, LoesV);
}

void TMatrix::CholeskySolve(const TMatrix* V1, TMatrix& LoesV) {
    Cholesky(false);
    CholeskyExecution(V1, LoesV);
}

// Gauss-Jordan in place: each step replaces the pivot column by a column of the inverse, so no
// second matrix is needed. Rows are not exchanged, so each pivot must be nonzero when reached. For
// rows (2, 1) and (4, 3) the first step gives (0.5, 0.5) and (-2, 1), the second (1.5, -0.5) and
// (-2, 1).
void TMatrix::InvertMatrix() {
    RequireSquare(nullptr);
    const int n = Arow;
    for (int p = 1; p <= n; ++p) {
        const double d = 1 / At(p, p);
        for (int r = 1; r <= n; ++r) {
            if (r == p || At(r, p) == 0) continue;
            At(r, p) = -d * At(r, p);
            for (int c = 1; c <= n; ++c) {
                if (c != p && At(p, c) != 0) At(r, c) += At(r, p) * At(p, c);
            }
        }
        // The pivot and its row are scaled last, because the updates of the other rows above need
        // the row unscaled.
        At(p, p) = d;
        for (int c = 1; c <= n; ++c) {
            if (c != p && At(p, c) != 0) At(p, c) *= d;
        }
    }
}

// Appends an identity block, reduces the left half to a unit upper triangle with row exchanges,
// then solves each right-hand column upwards. Dropping the left half leaves the inverse.
void TMatrix::InvertMatrix_LongWay() {
    RequireSquare(nullptr);
    const int n = Arow;
    for (int i = 1; i <= n; ++i) {
        AddCOl();
        At(i, n + i) = 1;
    }
    bool complete = true;
    for (int p = 1; p <= n && complete; ++p) {
        int pivotRow = p;
        for (int r = p + 1; r <= n; ++r) {
            if (std::fabs(At(r, p)) > std::fabs(At(pivotRow, p))) pivotRow = r;
        }
        if (At(pivotRow, p) == 0) {
            complete = false;
            break;
        }
        if (pivotRow != p) {
            // Columns left of p are finished and not read again for these rows, so the exchange
            // may start at p.
            for (int c = p; c <= 2 * n; ++c)
                std::swap(At(p, c), At(pivotRow, c));
        }
        const double pivot = At(p, p);
        // The pivot itself is not rewritten to 1; the later steps treat it as 1 without reading
        // it.
        for (int c = p + 1; c <= 2 * n; ++c)
            At(p, c) /= pivot;
        for (int r = p + 1; r <= n; ++r) {
            for (int c = p + 1; c <= 2 * n; ++c)
                At(r, c) -= At(r, p) * At(p, c);
        }
    }
    if (complete) {
        for (int c = n + 1; c <= 2 * n; ++c) {
            for (int r = n - 1; r >= 1; --r) {
                double sum = 0;
                for (int k = r + 1; k <= n; ++k)
                    sum += At(k, c) * At(r, k);
                At(r, c) -= sum;
            }
        }
    }
    // Done after an aborted elimination too, so the matrix gets back its n columns either way.
    DeleteCols(1, n);
}

// Reduces a copy to upper triangular form and multiplies its diagonal. Rows (0, 2) and (3, 4) are
// exchanged to (3, 4) and (0, 2), giving 6, and the one exchange turns it into -6. With more
// columns than rows the product includes a 0, since getvalues finds nothing below the last row.
long double TMatrix::GetDeterminante() const {
    TMatrix copy;
    copy.CopyFromMatrix(*this);
    copy.ReverseBit = false;
    const int n = copy.Arow;
    if (copy.Acol >= copy.Arow) {
        for (int p = 1; p < n; ++p) {
            if (copy.At(p, p) == 0) {
                // Takes the first row below with a nonzero element, the last row being the
                // fallback. If there is none, the exchange of columns moves the zero column to the
                // right, where it puts a zero on the diagonal later.
                int r = n;
                for (int candidate = p + 1; candidate < n; ++candidate) {
                    if (copy.At(candidate, p) != 0) {
                        r = candidate;
                        break;
                    }
                }
                if (r < n || copy.At(n, p) != 0)
                    copy.ExchangeRows(p, r);
                else
                    copy.ExchangeCols(p, p + 1);
                copy.ReverseBit = !copy.ReverseBit;
                // A column that is zero from the pivot down makes the matrix singular.
                if (copy.At(p, p) == 0) return 0;
            }
            for (int r = p + 1; r <= n; ++r) {
                const double f = -copy.At(r, p) / copy.At(p, p);
                for (int c = p; c <= copy.Acol; ++c)
                    copy.At(r, c) = copy.At(p, c) * f + copy.At(r, c);
            }
        }
    }
    long double result = 1;
    for (int i = 1; i <= copy.Acol; ++i)
        result *= copy.getvalues(i, i);
    return copy.ReverseBit ? -result : result;
}

// Chooses the pivot among the columns, by the share that the element in row p has in its column's
// absolute sum. For rows (1, 2) and (3, 4) the shares are 1/4 and 2/6, so the columns are
// exchanged and the sign flips; the pivot 2 and the remaining 3 - 0.5 * 4 = 1 give -2.
long double TMatrix::GetDeterminate_2() const {
    RequireSquare(nullptr);
    TMatrix copy;
    copy.CopyFromMatrix(*this);
    const int n = copy.Arow;
    long double result = 1;
    for (int p = 1; p < n; ++p) {
        int best = p;
        long double bestQuotient = 0;
        for (int c = p; c <= n; ++c) {
            long double sum = 0;
            for (int k = p; k <= n; ++k)
                sum += std::fabs(copy.At(k, c));
            // A column of zeros yields 0 / 0, a NaN that fails the comparison below, so it is not
            // chosen.
            const long double quotient = std::fabs(copy.At(p, c)) / sum;
            if (quotient > bestQuotient && !NearlyEqual(quotient, bestQuotient)) {
                best = c;
                bestQuotient = quotient;
            }
        }
        if (NearlyEqual(bestQuotient, 0)) return 0;
        if (best != p) {
            copy.ExchangeCols(p, best);
            result = -result;
        }
        const double pivot = copy.At(p, p);
        if (NearlyEqual(pivot, 0)) return 0;
        for (int c = p + 1; c <= n; ++c) {
            copy.At(p, c) /= pivot;
            for (int k = p + 1; k <= n; ++k)
                copy.At(k, c) -= copy.At(p, c) * copy.At(k, p);
        }
        result *= pivot;
    }
    return result * copy.getvalues(n, n);
}

// Writes the elements row by row although they are stored by column, all little-endian whatever
// the host. Three columns by two rows take 16 + 48 = 64 bytes. ReverseBit is not stored.
void TMatrix::SaveToStream(QIODevice& AStream) const {
    QByteArray bytes(HeaderSize + 8 * qint64(Acol) * Arow, Qt::Uninitialized);
    char* out = bytes.data();
    std::copy(std::begin(Signature), std::end(Signature), out);
    qToLittleEndian<quint16>(FormatTag, out + 4);
    qToLittleEndian<quint16>(FormatVersion, out + 6);
    qToLittleEndian<qint32>(Acol, out + 8);
    qToLittleEndian<qint32>(Arow, out + 12);
    out += HeaderSize;
    for (int r = 1; r <= Arow; ++r) {
        for (int c = 1; c <= Acol; ++c) {
            qToLittleEndian<double>(At(r, c), out);
            out += 8;
        }
    }
    if (AStream.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("The matrix could not be written: %1").arg(AStream.errorString()));
}

// The header is checked field by field, each time with the length needed so far, so a short stream
// fails at the first field it lacks.
void TMatrix::LoadFromStream(QIODevice& AStream) {
    const QByteArray header = AStream.read(HeaderSize);
    if (header.size() < 4 || !std::equal(std::begin(Signature), std::end(Signature), header.constData()))
        throw Exception(QStringLiteral("Wrong signature of matrix"));
    if (header.size() < 6 || qFromLittleEndian<quint16>(header.constData() + 4) != FormatTag)
        throw Exception(QStringLiteral("Wrong header of matrix"));
    if (header.size() < 8 || qFromLittleEndian<quint16>(header.constData() + 6) != FormatVersion)
        throw Exception(QStringLiteral("Version of file not supported"));
    if (header.size() < HeaderSize)
        throw Exception(QStringLiteral("The matrix stream ends inside its header"));
    const qint32 columns = qFromLittleEndian<qint32>(header.constData() + 8);
    const qint32 rows = qFromLittleEndian<qint32>(header.constData() + 12);
    if (columns < 0 || rows < 0 || columns > DimensionLimit || rows > DimensionLimit)
        throw Exception(
            QStringLiteral("The matrix stream announces an impossible size %1 x %2").arg(columns).arg(rows));
    // With both dimensions capped at 65536 the product is at most 2 to the power 35, which fits 64
    // bits.
    const qint64 dataSize = 8 * qint64(columns) * qint64(rows);
    // Compared before reading, so a false size cannot trigger a huge allocation. A sequential
    // device has no usable size, so only what has already arrived counts there.
    const qint64 remaining =
        AStream.isSequential() ? AStream.bytesAvailable() : AStream.size() - AStream.pos();
    if (dataSize > remaining)
        throw Exception(
            QStringLiteral("The matrix stream is shorter than its %1 x %2 elements").arg(columns).arg(rows));
    const QByteArray data = AStream.read(dataSize);
    if (data.size() != dataSize)
        throw Exception(
            QStringLiteral("The matrix stream is shorter than its %1 x %2 elements").arg(columns).arg(rows));
    TMatrix loaded(columns, rows);
    const char* in = data.constData();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            loaded.At(r, c) = qFromLittleEndian<double>(in);
            in += 8;
        }
    }
    // The stream holds no ReverseBit, and the move below would otherwise reset it to false.
    loaded.ReverseBit = ReverseBit;
    *this = std::move(loaded);
}

// Serialises into memory first, so a failure there leaves the file alone.
void TMatrix::SaveToFile(const QString& Name) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    platform::writeFileAtomically(Name, bytes);
}

// Bytes after the last element are ignored.
void TMatrix::LoadFromFile(const QString& Name) {
    QFile file(Name);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open the file \"%1\": %2").arg(Name, file.errorString()));
    LoadFromStream(file);
}
