#pragma once
// Conversions between the CAD kernel's double-precision points and matrices and the scene layer's vectors
// and matrices (element by element, same layout; double to single rounds to the nearest), and the
// placement of points into the object coordinate system of an extrusion direction.
#include "cad/scene/GLVectorTypes.h"

struct Matrix;
struct TPoint3D;

TMatrix CADMatrixToGLMatrix(const Matrix& m);
TMatrix4d CADMatrixToGLDblMatrix(const Matrix& m);
Matrix GLMatrixToCADMatrix(const TMatrix& m);
TAffineVector Point3DToAffineVector(const TPoint3D& p);
TPoint3D AffineVectorToPoint3D(const TAffineVector& v);
// The fourth component is ignored.
TPoint3D VectorToPoint3D(const TVector& v);
TAffineDblVector Point3DToAffineDblVector(const TPoint3D& p);

// Q := P in the object coordinate system of the extrusion N by the arbitrary-axis rule (limit 1/64; N is
// used as the third axis without normalising); M receives the world-to-OCS matrix. N = (0, 0, 1) and a
// direction that gives no invertible frame (such as (0, 0, 0)) use the identity.
void TransformPointToOCSInternal(const TPoint3D& N, const TPoint3D& P, TPoint3D& Q, Matrix& M);
// The same without the matrix; Q may be P.
void TransformPointToOCS(const TPoint3D& N, const TPoint3D& P, TPoint3D& Q);
