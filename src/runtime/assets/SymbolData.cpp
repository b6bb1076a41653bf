/*
 * Builds a placement's matrix in the order scale, rotate, translate, turning its degrees into
 * radians.
 */
#include "runtime/assets/SymbolData.h"

#include <numbers>

namespace runtime {

Matrix Placement::matrix() const {
    return Matrix::scaling(scaleX, scaleY)
        .concat(Matrix::rotation(rotation * std::numbers::pi / 180))
        .concat(Matrix::translation(x, y));
}

}  // namespace runtime
