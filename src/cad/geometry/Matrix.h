#pragma once
// TMatrix: a dense matrix of doubles of any size, elements addressed (column, row) from 1, with editing,
// arithmetic, solvers for square systems, inverses, determinants and a binary stream form. A linear system
// has one equation per row and one unknown per column; vectors are one-column matrices.
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

class TMatrix {
public:
    TMatrix() = default;
    // x columns, y rows, all zero.
    TMatrix(int x, int y);

    // 0 outside the matrix.
    double getvalues(int x, int y) const;
    // Ignored outside the matrix.
    void setvalues(int x, int y, double value);
    double Items(int x, int y) const { return getvalues(x, y); }
    void SetItems(int x, int y, double value) { setvalues(x, y, value); }
    int ColCount() const { return Acol; }
    int RowCount() const { return Arow; }

    // x columns by y rows, all zero.
    void RecreateMatrix(int x, int y);
    void CopyFromMatrix(const TMatrix& z);

    void FillMatrixWithValue(double z);
    // 0 zeros, 1 identity, 2 counting up row by row, 3 counting down, 4 and 5 random 0 .. size - 1.
    void FillMatrix(int mode);
    // Mode 0 zeroes the row; other modes do nothing.
    void FillRow(int mode, int Row_);

    void AddRow();
    void AddCOl();
    // Before row x; nothing when x > RowCount.
    void InsertRow(int x);
    // Before column x; x = ColCount + 1 appends.
    void InsertCol(int x);
    void DeleteRow(int x);
    void DeleteCol(int x);
    // The bounds in either order; an end beyond the last removes everything from the start on.
    void DeleteRows(int StartDelIndex, int EndDelIndex);
    void DeleteCols(int StartDelIndex, int EndDelIndex);
    void Exchange(int x, int y, int x2, int y2);
    void ExchangeCols(int x1, int x2);
    void ExchangeRows(int y1, int y2);

    // Columns x .. x1 and rows y .. y1 into A (created or re-sized to fit). Raises for a bound beyond the
    // matrix.
    void TakeMatrixPart(int x, int y, int x1, int y1, std::unique_ptr<TMatrix>& A) const;
    // The same block into the existing A with (x, y) landing on (v, w); what does not fit is dropped.
    void TakePartsOfMatrixPart(int x, int y, int x1, int y1, int v, int w, TMatrix& A) const;
    // A with its (1, 1) on (x, y); what lies beyond this matrix is dropped.
    void PlaceMatrixPart(const TMatrix& A, int x, int y);
    void AddAndPlaceMatrixPart(const TMatrix& A, int x, int y);

    void AddMatrix(const TMatrix& m);
    void SubMatrix(const TMatrix& m);
    void MulMatrixPerDouble(double z);
    void DivMatrixPerDouble(double z);
    // this := s * t.
    void MulMatrix(const TMatrix& s, const TMatrix& t);

    // The solvers overwrite this (coefficient) matrix with its factors; LoesV receives the solution column.
    void DreieckSolve(const TMatrix& V1, TMatrix& LoesV);
    void DreieckSolve_WithPivot(const TMatrix& V1, TMatrix& LoesV);
    void CholeskyPreparation();
    void CholeskyExecution(const TMatrix* V1, TMatrix& LoesV) const;
    // Without V1 only the decomposition is done.
    void CholeskySolve(const TMatrix* V1, TMatrix& LoesV);
    void InvertMatrix();
    // A singular matrix is not reported: the right-hand block as the elimination left it.
    void InvertMatrix_LongWay();
    long double GetDeterminante() const;
    long double GetDeterminate_2() const;

    void SaveToStream(QIODevice& AStream) const;
    // Checks the header and that the stream holds every announced element; a failed load changes nothing.
    void LoadFromStream(QIODevice& AStream);
    void SaveToFile(const QString& Name) const;
    void LoadFromFile(const QString& Name);

    // Set by the elimination of GetDeterminante (on its working copy): an odd number of exchanges.
    bool ReverseBit = false;

private:
    double& At(int row, int col) { return AItems[size_t(col - 1)][size_t(row - 1)]; }
    double At(int row, int col) const { return AItems[size_t(col - 1)][size_t(row - 1)]; }
    bool Contains(int x, int y) const { return x >= 1 && x <= Acol && y >= 1 && y <= Arow; }
    void RequireSquare(const TMatrix* aRightHandSide) const;
    void Cholesky(bool aSkipZeros);
    // One Gaussian elimination step below the pivot (p, p), the multipliers kept in the lower part.
    void EliminateBelow(int p);
    // Forward and back substitution with the unit lower and the upper factor in this matrix.
    void SubstituteLU(const TMatrix& aRightHandSide, TMatrix& LoesV) const;
    // LoesV := the solution of U x = y with the upper factor in this matrix; y is indexed from 1.
    void BackSubstitute(const std::vector<double>& y, TMatrix& LoesV) const;

    int Acol = 0;
    int Arow = 0;
    // Column-major: one array of Arow values per column.
    std::vector<std::vector<double>> AItems;
};
