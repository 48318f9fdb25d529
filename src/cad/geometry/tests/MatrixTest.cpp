/*
 * Pins the behaviour of the general matrix: element access, resizing, arithmetic, solvers,
 * inverses, determinants and the binary stream. Indexes start at 1 and the column comes before the
 * row, in the constructor as well as in getvalues and setvalues. The helpers below hide that
 * order: matrices are written and compared row by row. Some out-of-range accesses are ignored
 * while others throw, and error texts are compared word for word, so changing a message breaks a
 * test.
 */
#include "cad/geometry/Matrix.h"
#include "platform/RuntimeErrors.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Rows as written on paper: Rows({{a, b}, {c, d}}) has the rows (a, b) and (c, d).
TMatrix Rows(std::initializer_list<std::initializer_list<double>> aRows) {
    const int rows = int(aRows.size());
    // The first row fixes the column count, so at least one row is required.
    const int columns = int(aRows.begin()->size());
    TMatrix m(columns, rows);
    int r = 1;
    for (const auto& row : aRows) {
        int c = 1;
        for (double value : row)
            m.setvalues(c++, r, value);
        ++r;
    }
    return m;
}

// Builds a matrix of one column, the form in which the solvers take their right-hand sides.
TMatrix Column(std::initializer_list<double> aValues) {
    TMatrix m(1, int(aValues.size()));
    int r = 1;
    for (double value : aValues)
        m.setvalues(1, r++, value);
    return m;
}

// Reads the values row by row, left to right. An empty matrix gives an empty vector. Comparing two
// results checks the values but not the shape, so tests that care about the shape check the counts
// as well.
std::vector<double> Elements(const TMatrix& m) {
    std::vector<double> result;
    for (int r = 1; r <= m.RowCount(); ++r)
        for (int c = 1; c <= m.ColCount(); ++c)
            result.push_back(m.getvalues(c, r));
    return result;
}

// Passes only if the action throws EMathError with exactly this text. Other exception types are
// not caught here and fail the test themselves.
void ExpectMathError(const std::function<void()>& aAction, const QString& aText) {
    try {
        aAction();
        ADD_FAILURE() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.message(), aText);
    }
}

QByteArray Stream(const TMatrix& m) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m.SaveToStream(buffer);
    return bytes;
}

void Load(TMatrix& m, const QByteArray& aBytes) {
    // QBuffer works on a byte array it may modify, so the const input is copied first.
    QByteArray bytes = aBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    m.LoadFromStream(buffer);
}

} // namespace

TEST(TMatrix, ElementAccessOutsideIsNeutral) {
    TMatrix m(2, 3);
    // None of these three cells exists in a matrix of 2 columns and 3 rows: column 0, row 4 and
    // column 3. Writes to them are dropped and reads give 0, so neither may disturb a neighbouring
    // element.
    m.setvalues(0, 1, 5);
    m.SetItems(1, 4, 5);
    m.setvalues(3, 1, 5);
    EXPECT_EQ(m.getvalues(0, 1), 0);
    EXPECT_EQ(m.getvalues(m.ColCount() + 1, 1), 0);
    EXPECT_EQ(Elements(m), std::vector<double>(6, 0.0));
    // The argument selects a pattern: 2 counts up row by row from 1, 3 counts down to 1, and 4
    // gives whole numbers from 0 to 5 that the test does not fix further.
    m.FillMatrix(2);
    EXPECT_EQ(Elements(m), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.getvalues(2, 1), 2);
    m.FillMatrix(3);
    EXPECT_EQ(Elements(m), (std::vector<double>{6, 5, 4, 3, 2, 1}));
    m.FillMatrix(4);
    for (double v : Elements(m))
        EXPECT_TRUE(v >= 0 && v <= 5 && v == int(v));
    m.FillMatrix(9);
    m.FillRow(0, 2);
    EXPECT_EQ(m.getvalues(1, 2), 0);
}

TEST(TMatrix, DeleteRowsAndColumnsWithEitherBoundOrder) {
    struct Case {
        int start, end, remaining;
    };
    // Bounds may come in either order and are cut to the matrix. 4..2 removes three of six; 5..99
    // removes just 5 and 6; 7..9 removes nothing; 1..6 leaves a valid matrix with a count of 0.
    for (const Case& c : {Case{4, 2, 3}, Case{5, 99, 4}, Case{7, 9, 6}, Case{1, 6, 0}}) {
        TMatrix rows(2, 6);
        rows.DeleteRows(c.start, c.end);
        EXPECT_EQ(rows.RowCount(), c.remaining) << c.start << ".." << c.end;
        TMatrix cols(6, 2);
        cols.DeleteCols(c.start, c.end);
        EXPECT_EQ(cols.ColCount(), c.remaining) << c.start << ".." << c.end;
    }
    TMatrix m(2, 6);
    m.FillMatrix(2);
    m.DeleteRows(4, 2);
    // Rows 2 to 4 held the values 3 to 8; the rows after them move up.
    EXPECT_EQ(Elements(m), (std::vector<double>{1, 2, 9, 10, 11, 12}));
}

TEST(TMatrix, InsertAndExchange) {
    TMatrix m = Rows({{1, 2}, {3, 4}});
    // One past the end, InsertRow does nothing, whereas InsertCol below appends a column of zeros.
    m.InsertRow(m.RowCount() + 1);
    EXPECT_EQ(m.RowCount(), 2);
    m.InsertCol(m.ColCount() + 1);
    EXPECT_EQ(Elements(m), (std::vector<double>{1, 2, 0, 3, 4, 0}));
    m.InsertRow(1);
    EXPECT_EQ(Elements(m), (std::vector<double>{0, 0, 0, 1, 2, 0, 3, 4, 0}));
    m.DeleteRow(1);
    m.DeleteCol(3);
    m.ExchangeRows(1, 2);
    EXPECT_EQ(Elements(m), (std::vector<double>{3, 4, 1, 2}));
    m.ExchangeCols(1, 2);
    // Exchange swaps two single elements. The matrix is {4, 3}, {2, 1} at this point, and its
    // corners 4 and 1 change places.
    m.Exchange(1, 1, 2, 2);
    EXPECT_EQ(Elements(m), (std::vector<double>{1, 3, 2, 4}));
    m.AddRow();
    m.AddCOl();
    EXPECT_EQ(m.ColCount(), 3);
    EXPECT_EQ(m.RowCount(), 3);
}

TEST(TMatrix, PartsOfMatrices) {
    TMatrix m(3, 3);
    m.FillMatrix(2);
    std::unique_ptr<TMatrix> part;
    // The bounds are inclusive: 2..3 in both directions takes the lower right 2 x 2 block.
    m.TakeMatrixPart(2, 2, 3, 3, part);
    ASSERT_TRUE(part);
    EXPECT_EQ(Elements(*part), (std::vector<double>{5, 6, 8, 9}));
    // A part that reaches past the matrix throws; it is not cut down.
    EXPECT_THROW(m.TakeMatrixPart(2, 2, 4, 3, part), EAssertionFailed);

    TMatrix target(3, 3);
    // Placed at (2, 2), only the upper left 2 x 2 block of m fits. The rest is cut off without an
    // error, and cells outside the block keep their values.
    target.PlaceMatrixPart(m, 2, 2);
    EXPECT_EQ(Elements(target), (std::vector<double>{0, 0, 0, 0, 1, 2, 0, 4, 5}));
    // This variant adds to what is there: the centre becomes 1 + 5 = 6.
    target.AddAndPlaceMatrixPart(m, 1, 1);
    EXPECT_EQ(Elements(target), (std::vector<double>{1, 2, 3, 4, 6, 8, 7, 12, 14}));

    TMatrix into(3, 2);
    // Copying takes over the source's size, so 3 columns by 2 rows become 2 by 3.
    into.CopyFromMatrix(Rows({{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(into.ColCount(), 2);
    EXPECT_EQ(into.RowCount(), 3);
    EXPECT_EQ(Elements(into), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(TMatrix, ArithmeticAndItsErrors) {
    TMatrix a(2, 3), b(2, 4);
    ExpectMathError([&] { a.AddMatrix(b); }, QStringLiteral("Appliyng Matrix Not Same Size"));
    ExpectMathError([&] { a.SubMatrix(b); }, QStringLiteral("Appliyng Matrix Not Same Size"));
    EXPECT_THROW(a.DivMatrixPerDouble(0), EZeroDivide);

    TMatrix product;
    product.MulMatrix(Rows({{1, 2}, {3, 4}}), Column({5, 6}));
    // Row times column: 1 * 5 + 2 * 6 = 17 and 3 * 5 + 4 * 6 = 39.
    EXPECT_EQ(Elements(product), (std::vector<double>{17, 39}));
    ExpectMathError(
        [&] {
            product.MulMatrix(Column({1, 2}), Column({1, 2}));
        },
        QString::fromUtf8("Diese Matrizen können nicht multipliziert werden"));
    TMatrix m = Rows({{1, 2}, {3, 4}});
    // The target is also both factors. The product must not overwrite elements that later sums
    // still read: the first element is 1 * 1 + 2 * 3 = 7, and the second still needs the old 1.
    m.MulMatrix(m, m);
    EXPECT_EQ(Elements(m), (std::vector<double>{7, 10, 15, 22}));
    // Times 2 and divided by 4 halves the values to 3.5, 5, 7.5 and 11. Binary fractions hold
    // these exactly, so the difference can be compared with 0 without a tolerance.
    m.MulMatrixPerDouble(2);
    m.DivMatrixPerDouble(4);
    m.SubMatrix(Rows({{3.5, 5}, {7.5, 11}}));
    EXPECT_EQ(Elements(m), (std::vector<double>(4, 0.0)));
}

TEST(TMatrix, Solvers) {
    TMatrix x;
    // The zero in the first diagonal position can only be used after exchanging rows. The
    // equations read x2 = 2 and x1 = 3.
    TMatrix a = Rows({{0, 1}, {1, 0}});
    a.DreieckSolve_WithPivot(Column({2, 3}), x);
    EXPECT_EQ(Elements(x), (std::vector<double>{3, 2}));

    // The right-hand side holds the row sums, 2 + 1 + 1 = 4 and so on, so the solution is 1 in
    // every place.
    TMatrix plain = Rows({{2, 1, 1}, {4, 3, 3}, {8, 7, 9}});
    plain.DreieckSolve(Column({4, 10, 24}), x);
    ASSERT_EQ(x.RowCount(), 3);
    EXPECT_NEAR(x.getvalues(1, 1), 1, 1e-12);
    EXPECT_NEAR(x.getvalues(1, 2), 1, 1e-12);
    EXPECT_NEAR(x.getvalues(1, 3), 1, 1e-12);

    // A first column of zeros offers no pivot in any row, so even exchanging rows fails at
    // diagonal 1.
    TMatrix zeroColumn = Rows({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}});
    ExpectMathError(
        [&] {
            zeroColumn.DreieckSolve_WithPivot(Column({1, 2, 3}), x);
        },
        QStringLiteral("Null-Wert in der Matrixdiagonalen 1"));
    TMatrix notSquare(2, 3);
    ExpectMathError(
        [&] {
            notSquare.DreieckSolve(Column({1, 2, 3}), x);
        },
        QStringLiteral("Matrix Not Square."));
    // The matrix is square here, but the right-hand side has three rows instead of two; this is
    // reported with the same text.
    TMatrix square(2, 2);
    ExpectMathError(
        [&] {
            square.DreieckSolve_WithPivot(Column({1, 2, 3}), x);
        },
        QStringLiteral("Matrix Not Square."));

    // Preparation followed by execution must give the same result as the single call. Preparation
    // takes no right-hand side; that arrives with the execution. The system 4x + 2y = 2, 2x + 3y =
    // 1 has the solution (0.5, 0).
    for (bool prepared : {false, true}) {
        TMatrix spd = Rows({{4, 2}, {2, 3}});
        const TMatrix b = Column({2, 1});
        if (prepared) {
            spd.CholeskyPreparation();
            spd.CholeskyExecution(&b, x);
        } else {
            spd.CholeskySolve(&b, x);
        }
        EXPECT_NEAR(x.getvalues(1, 1), 0.5, 1e-15);
        EXPECT_NEAR(x.getvalues(1, 2), 0, 1e-15);
    }
    // Symmetric but not positive definite: the second pivot is 1 - 2 * 2 = -3. The decomposition
    // reports this even though the right-hand side is null.
    TMatrix indefinite = Rows({{1, 2}, {2, 1}});
    ExpectMathError([&] { indefinite.CholeskySolve(nullptr, x); },
                    QString::fromUtf8("Die Matrix ist singulär und kann nicht zerlegt werden"));
}

TEST(TMatrix, Inverses) {
    TMatrix m = Rows({{4, 7}, {2, 6}});
    m.InvertMatrix();
    // The determinant is 4 * 6 - 7 * 2 = 10, which gives (6, -7; -2, 4) / 10.
    const std::vector<double> expected{0.6, -0.7, -0.2, 0.4};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(Elements(m)[i], expected[i], 1e-15);
    // Zeros on the diagonal call for a row exchange; a matrix that swaps two rows is its own
    // inverse.
    TMatrix pivoted = Rows({{0, 1}, {1, 0}});
    pivoted.InvertMatrix_LongWay();
    EXPECT_EQ(Elements(pivoted), (std::vector<double>{0, 1, 1, 0}));
    TMatrix general = Rows({{4, 7}, {2, 6}});
    general.InvertMatrix_LongWay();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(Elements(general)[i], expected[i], 1e-15);
    TMatrix singular = Rows({{1, 2}, {2, 4}});
    singular.InvertMatrix_LongWay();
    EXPECT_EQ(singular.ColCount(), 2);
    EXPECT_EQ(Elements(singular), (std::vector<double>{0, 0.5, 1, -0.5}));
}

TEST(TMatrix, Determinants) {
    const TMatrix swap = Rows({{0, 1}, {1, 0}});
    EXPECT_EQ(swap.GetDeterminante(), -1);
    EXPECT_EQ(swap.GetDeterminate_2(), -1);
    // The calls must leave the flag of the const matrix as it was, whatever exchanges they needed.
    EXPECT_FALSE(swap.ReverseBit);
    const TMatrix zeroRow = Rows({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    EXPECT_EQ(zeroRow.GetDeterminate_2(), 0);
    EXPECT_EQ(zeroRow.GetDeterminante(), 0);
    // Expanding along the first row gives 2 * 4 + 3 * 11 + 1 * 8 = 49.
    const TMatrix general = Rows({{2, -3, 1}, {2, 0, -1}, {1, 4, 5}});
    EXPECT_NEAR(double(general.GetDeterminante()), 49, 1e-12);
    EXPECT_NEAR(double(general.GetDeterminate_2()), 49, 1e-12);
    // One exchange, of rows 1 and 3, leads to the identity, so the sign flips once.
    EXPECT_EQ(Rows({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}).GetDeterminante(), -1);
    EXPECT_EQ(Rows({{7}}).GetDeterminate_2(), 7);
}

TEST(TMatrix, StreamFormat) {
    TMatrix m(2, 3);
    m.FillMatrix(2);
    const QByteArray bytes = Stream(m);
    // A header of 16 bytes is followed by 2 * 3 doubles of 8 bytes each. The header ends with the
    // column count and then the row count, as little-endian 32-bit integers.
    ASSERT_EQ(bytes.size(), 16 + 48);
    EXPECT_EQ(bytes.left(16), QByteArray::fromHex("034d4d4552250101"
                                                  "0200000003000000"));
    EXPECT_EQ(bytes.mid(16, 8), QByteArray::fromHex("000000000000f03f")); // row 1, column 1 = 1.0
    EXPECT_EQ(bytes.mid(24, 8), QByteArray::fromHex("0000000000000040")); // row 1, column 2 = 2.0
    // The different starting size shows that loading replaces the shape as well as the values.
    TMatrix loaded(5, 5);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.ColCount(), 2);
    EXPECT_EQ(loaded.RowCount(), 3);
    EXPECT_EQ(Elements(loaded), Elements(m));
}

TEST(TMatrix, BadStreamsFailAndChangeNothing) {
    TMatrix m(2, 3);
    m.FillMatrix(2);
    const QByteArray good = Stream(m);
    struct Case {
        QByteArray bytes;
        const char* text;
    };
    // Each copy damages one header field: byte 4 belongs to the tag, byte 7 to the version, and
    // byte 11 is the top byte of the column count, which becomes 0x7f000002 = 2130706434. The size
    // has to be checked before memory is reserved for it. The shortened streams end within the
    // elements (60 of 64 bytes) or within the header (10 of 16).
    QByteArray badTag = good;
    badTag[4] = 0;
    QByteArray badVersion = good;
    badVersion[7] = 2;
    QByteArray huge = good;
    huge[11] = 0x7f;
    const Case cases[] = {
        {QByteArray("\x03MMX", 4) + good.mid(4), "Wrong signature of matrix"},
        {badTag, "Wrong header of matrix"},
        {badVersion, "Version of file not supported"},
        {good.left(60), "The matrix stream is shorter than its 2 x 3 elements"},
        {good.left(10), "The matrix stream ends inside its header"},
        {huge, "The matrix stream announces an impossible size 2130706434 x 3"},
        {QByteArray(), "Wrong signature of matrix"},
    };
    for (const Case& c : cases) {
        // The old value must survive each failure, so a load may not touch the matrix until the
        // stream has been accepted.
        TMatrix target = Rows({{9}});
        try {
            Load(target, c.bytes);
            ADD_FAILURE() << c.text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.text));
        }
        EXPECT_EQ(Elements(target), (std::vector<double>{9}));
    }
}

TEST(TMatrix, FileRoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.mme"));
    // The file stores full doubles, so even 4e-300 comes back exactly and no tolerance is needed.
    const TMatrix m = Rows({{1.5, -2}, {3, 4e-300}});
    m.SaveToFile(path);
    TMatrix loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(Elements(loaded), Elements(m));
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing"))), Exception);
}
