#pragma once

namespace macularium {

// Arc sine by bisection, to |e - sin x| <= 1e-6; the stored values of the groups depend on its
// exact steps. e is clamped to [-1, 1]; a NaN gives NaN.
double bisectionArcsine(double e);

}  // namespace macularium
