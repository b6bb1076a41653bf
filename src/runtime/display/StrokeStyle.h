#pragma once

namespace runtime {

// How stroke ends and corners are drawn.
enum class LineCaps { None, Round, Square };
enum class LineJoints { Round, Bevel, Miter };

}  // namespace runtime
