// The fit object and its parameter objects: a bounded Levenberg-Marquardt fit of the diffusion
// model.
#include <platform/correlator/fcs_fit_object.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace platform {

namespace {

// Lambda is the share of each diagonal element added to the normal equations: small values give
// nearly Gauss-Newton steps, large ones short steps downhill. Fit divides it by ten after a
// success and multiplies it by ten after a refusal.
constexpr double kLambdaStart = 1e-3;
// Starting from 1e-3, about two dozen refusals in a row pass this limit and end the search for a
// step.
constexpr double kLambdaMax = 1e20;
// A step that changes no parameter by more than this part, or lowers the cost by no more than
// this part of it, ends the fit: a noisy curve creeps on for hundreds of steps otherwise.
constexpr double kRelativeTolerance = 1e-10;

// Both limits are inclusive, and an infinite value is refused even when the bounds are infinite.
bool IsFiniteIn(double value, double lower, double upper) {
    return std::isfinite(value) && value >= lower && value <= upper;
}

} // namespace

// ---- parameter objects ----------------------------------------------------------------------

HResult FcsFitParameter::SetUpperBound(double bound) {
    // NaN cannot be ordered, and the bounds are later sorted and used for clamping. Infinity is
    // accepted and leaves that side open. Upper and lower may be set in either order, since the
    // fit sorts them.
    if (std::isnan(bound))
        return E_INVALIDARG;
    m_upper = bound;
    return S_OK;
}

HResult FcsFitParameter::SetLowerBound(double bound) {
    if (std::isnan(bound))
        return E_INVALIDARG;
    m_lower = bound;
    return S_OK;
}

HResult FcsFitParameter::SetValue(double value) {
    // Any value is taken, NaN included; startModel replaces or clamps what cannot be used when the
    // fit begins.
    m_value = value;
    return S_OK;
}

HResult FcsFitParameter::SetMode(std::int32_t mode) {
    m_mode = mode;
    return S_OK;
}

// ---- the fit object -------------------------------------------------------------------------

FcsFitObject::FcsFitObject() {
    // These objects stay for the life of the fit object and are the ones handed out, so what a
    // caller sets on them later is read by the next Fit.
    for (auto& parameter : m_parameters)
        parameter = makeCom<FcsFitParameter>();
}

// An unknown code leaves the model and the last results as they were and only sets the error text.
// A known one drops the results but keeps the parameter settings.
HResult FcsFitObject::SetModel(std::int32_t code) {
    const std::optional<FcsFitModel> model = FcsFitModel::OfCode(code);
    if (!model)
        return fail(E_INVALIDARG, "unknown model code " + std::to_string(code));
    m_model = *model;
    m_fitted = false;
    return S_OK;
}

HResult FcsFitObject::GetGlobalParameters(ComPtr<FcsFitParameter>* particles,
                                          ComPtr<FcsFitParameter>* structure,
                                          ComPtr<FcsFitParameter>* tripletFraction,
                                          ComPtr<FcsFitParameter>* tripletTime) {
    // All outputs are checked before the first is written, so a failing call changes none of them.
    if (!particles || !structure || !tripletFraction || !tripletTime)
        return E_POINTER;
    *particles = m_parameters[kFcsParticles];
    *structure = m_parameters[kFcsStructure];
    *tripletFraction = m_parameters[kFcsTripletFraction];
    *tripletTime = m_parameters[kFcsTripletTime];
    return S_OK;
}

HResult FcsFitObject::GetComponentParameters(std::int32_t component,
                                             ComPtr<FcsFitParameter>* fraction,
                                             ComPtr<FcsFitParameter>* diffusionTime) {
    if (!fraction || !diffusionTime)
        return E_POINTER;
    if (component < 0 || component > 2)
        return E_INVALIDARG;
    // Fractions and times alternate in the array, so component 2 is offset by 4 and reads entries
    // 8 and 9.
    const auto at = static_cast<std::size_t>(component) * 2;
    *fraction = m_parameters[kFcsFraction1 + at];
    *diffusionTime = m_parameters[kFcsDiffusionTime1 + at];
    return S_OK;
}

HResult FcsFitObject::GetGlobalResults(double* particles, double* structure,
                                       double* tripletFraction, double* tripletTime) {
    if (!particles || !structure || !tripletFraction || !tripletTime)
        return E_POINTER;
    // Results exist only after a successful Fit, and SetModel, SetData or a new Fit takes them
    // away. For a parameter outside the model they give its start value.
    if (!m_fitted)
        return E_UNEXPECTED;
    *particles = m_results[kFcsParticles];
    *structure = m_results[kFcsStructure];
    *tripletFraction = m_results[kFcsTripletFraction];
    *tripletTime = m_results[kFcsTripletTime];
    return S_OK;
}

HResult FcsFitObject::GetComponentResults(std::int32_t component, double* fraction,
                                          double* diffusionTime) {
    if (!fraction || !diffusionTime)
        return E_POINTER;
    if (component < 0 || component > 2)
        return E_INVALIDARG;
    if (!m_fitted)
        return E_UNEXPECTED;
    const auto at = static_cast<std::size_t>(component) * 2;
    *fraction = m_results[kFcsFraction1 + at];
    *diffusionTime = m_results[kFcsDiffusionTime1 + at];
    return S_OK;
}

HResult FcsFitObject::SetData(const double* x, const double* y, const double* /*y2*/,
                              std::int32_t count) {
    if (count < 0 || (count > 0 && (!x || !y)))
        return E_INVALIDARG;
    m_fitted = false;
    // This is where an abort request is cleared; Fit does not do it. After Abort, a fit with free
    // parameters keeps returning E_ABORT until data are set again.
    m_abort.store(false);
    try {
        m_x.clear();
        m_y.clear();
        // A pair with a NaN or infinite member is left out whole, so x and y stay in step but may
        // be shorter than `count`. The order is kept, and startModel takes the first point as the
        // start of the decay.
        for (std::int32_t i = 0; i < count; ++i)
            if (std::isfinite(x[i]) && std::isfinite(y[i])) {
                m_x.push_back(x[i]);
                m_y.push_back(y[i]);
            }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// Only raises the flag. Fit looks at it at the start of each iteration, so the search for a step
// in progress is finished first.
HResult FcsFitObject::Abort() {
    m_abort.store(true);
    return S_OK;
}

// Returns the code it is given, so a caller can record the reason and leave in one statement.
HResult FcsFitObject::fail(HResult code, std::string why) {
    m_error = std::move(why);
    return code;
}

FcsFitModel FcsFitObject::startModel() {
    FcsFitModel model = m_model;
    // What the data say: the amplitude at the first lag and the lag of its half decay.
    const double amplitude = m_y.empty() ? 0.0 : m_y.front() - 1.0;
    // The middle lag stands in when the curve never falls to half its amplitude. For a first value
    // of 1.5 the amplitude is 0.5 and the loop looks for the first point at or below 1.25.
    double halfDecay = m_x.empty() ? 1.0 : m_x[m_x.size() / 2];
    for (std::size_t i = 0; i < m_y.size(); ++i)
        if (m_y[i] - 1.0 <= amplitude / 2.0) {
            halfDecay = m_x[i];
            break;
        }
    // Covers all ten parameters, also those the model leaves out, so each result has a defined
    // value.
    for (std::size_t i = 0; i < kFcsParameterCount; ++i) {
        const FcsFitParameter& p = *m_parameters[i];
        const double lower = std::min(p.lower(), p.upper());
        const double upper = std::max(p.lower(), p.upper());
        double value = p.value();
        // For a free parameter 0 counts as not set, as does a value outside the bounds, and a
        // guess takes its place. A fixed parameter keeps its value here, 0 included.
        if (!p.fixed() && (value == 0.0 || !IsFiniteIn(value, lower, upper))) {
            switch (i) {
            case kFcsParticles:
                // At short lags G - 1 is about 1 / N, so an amplitude of 0.5 gives N = 2.
                value = amplitude > 0.0 ? 1.0 / amplitude : 1.0;
                break;
            case kFcsDiffusionTime1:
                value = halfDecay;
                break;
            case kFcsDiffusionTime2:
                // The components start a factor of ten apart. With equal times their columns in
                // the Jacobian would be the same and the fit could not tell them apart.
                value = halfDecay * 10.0;
                break;
            case kFcsDiffusionTime3:
                value = halfDecay * 100.0;
                break;
            case kFcsFraction1:
            case kFcsFraction2:
            case kFcsFraction3:
                value = 1.0 / model.components;
                break;
            case kFcsStructure:
                value = 5.0;
                break;
            case kFcsTripletFraction:
                value = 0.1;
                break;
            default: // the triplet time: a tenth of the half decay
                value = halfDecay / 10.0;
                break;
            }
        }
        // Catches a fixed parameter holding NaN or infinity, which the guesses above pass over.
        if (!std::isfinite(value))
            value = lower;
        // Applies to guesses and fixed values alike: a guess of N = 2 with bounds 5 to 10 starts
        // at 5.
        model.values[i] = std::clamp(value, lower, upper);
    }
    return model;
}

// Fills the residuals as model minus data and, on request, the Jacobian row by row: point i and
// free parameter k are at i * n + k. On false the outputs may be partly overwritten, which is why
// Fit tries steps on a separate residual vector.
bool FcsFitObject::evaluate(const FcsFitModel& model, std::vector<double>& residuals,
                            std::vector<double>* jacobian) {
    ++m_evaluations;
    const std::size_t m = m_x.size();
    const std::size_t n = m_free.size();
    std::array<double, kFcsParameterCount> gradient{};
    for (std::size_t i = 0; i < m; ++i) {
        const std::optional<double> g = FcsModelValueAndGradient(model, m_x[i], gradient);
        if (!g)
            return false;
        residuals[i] = *g - m_y[i];
        if (jacobian)
            for (std::size_t k = 0; k < n; ++k)
                (*jacobian)[i * n + k] = gradient[m_free[k]];
    }
    return true;
}

HResult FcsFitObject::Fit() {
    m_fitted = false;
    m_evaluations = 0;
    m_error.clear();
    try {
        FcsFitModel model = startModel();
        // m_free maps the k-th column of the equations to a parameter index. Model code 1 with S
        // fixed gives 0, 4 and 5, that is N, F1 and tauD1.
        m_free.clear();
        for (std::size_t i = 0; i < kFcsParameterCount; ++i)
            if (model.Uses(i) && !m_parameters[i]->fixed())
                m_free.push_back(i);
        const std::size_t n = m_free.size();
        const std::size_t m = m_x.size();
        // At least one point more than free parameters is required: three free parameters need
        // four points.
        if (m < n + 1 || m == 0)
            return fail(E_FAIL, "too few points for the free parameters");
        std::vector<double> lower(n), upper(n);
        for (std::size_t k = 0; k < n; ++k) {
            const FcsFitParameter& p = *m_parameters[m_free[k]];
            lower[k] = std::min(p.lower(), p.upper());
            upper[k] = std::max(p.lower(), p.upper());
        }
        std::vector<double> r(m), trialR(m), J(m * n);
        if (!evaluate(model, r, &J))
            return fail(E_FAIL, "the model is not finite at the start values");
        double cost = 0.0;
        for (const double v : r)
            cost += v * v;

        // With nothing free the loop is skipped, and the start values with their cost become the
        // result.
        bool converged = n == 0;
        double lambda = kLambdaStart;
        for (int iteration = 0; !converged && iteration < kMaxIterations; ++iteration) {
            if (m_abort.load())
                return fail(E_ABORT, "the fit was aborted");
            // A view of J without a copy; the row-major order must match the way evaluate writes
            // it.
            const Eigen::Map<
                const Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>>
                jacobian(J.data(), static_cast<Eigen::Index>(m), static_cast<Eigen::Index>(n));
            const Eigen::Map<const Eigen::VectorXd> residual(r.data(),
                                                             static_cast<Eigen::Index>(m));
            // The normal equations of the linearised problem. g points uphill in cost, so the step
            // is solved for with -g.
            const Eigen::MatrixXd A = jacobian.transpose() * jacobian;
            const Eigen::VectorXd g = jacobian.transpose() * residual;
            // A parameter held at a bound by its gradient takes no step this iteration.
            std::vector<bool> active(n, true);
            for (std::size_t k = 0; k < n; ++k) {
                const double p = model.values[m_free[k]];
                const auto gk = g[static_cast<Eigen::Index>(k)];
                if ((p <= lower[k] && gk > 0.0) || (p >= upper[k] && gk < 0.0))
                    active[k] = false;
            }
            bool accepted = false;
            // Tells the two ways of running out of lambda apart: no system could be solved, which
            // is an error, or steps were found but none lowered the cost, which counts as
            // converged.
            bool solved = false;
            while (!accepted) {
                if (lambda > kLambdaMax) {
                    if (!solved)
                        return fail(E_FAIL, "singular system");
                    // No step lowers the cost any more: the minimum within the precision.
                    converged = true;
                    break;
                }
                Eigen::MatrixXd M = A;
                Eigen::VectorXd rhs = -g;
                for (std::size_t k = 0; k < n; ++k) {
                    const auto kk = static_cast<Eigen::Index>(k);
                    // Turns this row into 1 x step = 0, so the held parameter stays put and drops
                    // out of the other equations while the matrix keeps its size.
                    if (!active[k]) {
                        M.row(kk).setZero();
                        M.col(kk).setZero();
                        M(kk, kk) = 1.0;
                        rhs[kk] = 0.0;
                    } else {
                        // Scaling by the parameter's own diagonal element makes the damping
                        // independent of its unit: 400 becomes 400.4 at lambda 1e-3. The floor
                        // leaves a zero element with some damping.
                        M(kk, kk) += lambda * std::max(A(kk, kk), 1e-300);
                    }
                }
                const Eigen::LDLT<Eigen::MatrixXd> solver(M);
                const Eigen::VectorXd step = solver.solve(rhs);
                if (solver.info() != Eigen::Success || !step.allFinite()) {
                    lambda *= 10.0;
                    continue;
                }
                solved = true;
                FcsFitModel trial = model;
                bool moved = false;
                bool small = true;
                for (std::size_t k = 0; k < n; ++k) {
                    const std::size_t i = m_free[k];
                    // Each parameter is cut off at its bounds separately, so the step tried may be
                    // shorter than the one solved for and point another way.
                    const double next = std::clamp(
                        model.values[i] + step[static_cast<Eigen::Index>(k)], lower[k], upper[k]);
                    moved = moved || next != model.values[i];
                    small = small && std::fabs(next - model.values[i]) <=
                                         kRelativeTolerance * (std::fabs(model.values[i]) + 1e-300);
                    trial.values[i] = next;
                }
                // If clamping or rounding undoes the whole step, further damping would bring
                // nothing new, so the present point is taken as the minimum.
                if (!moved) {
                    converged = true;
                    break;
                }
                double trialCost = 0.0;
                const bool finite = evaluate(trial, trialR, nullptr);
                if (finite)
                    for (const double v : trialR)
                        trialCost += v * v;
                // Written with a negation so that a NaN cost is refused as well. Model, residuals
                // and Jacobian are still those of the last accepted point, so the retry differs
                // only in lambda.
                if (!finite || !(trialCost < cost)) {
                    lambda *= 10.0;
                    continue;
                }
                accepted = true;
                const double gain = cost - trialCost;
                model = trial;
                cost = trialCost;
                lambda = std::max(lambda / 10.0, 1e-15);
                // Trials are evaluated without the Jacobian, so it is brought up to the accepted
                // point here, before the next iteration builds its equations from r and J.
                if (!evaluate(model, r, &J))
                    return fail(E_FAIL, "the model is not finite at the fitted values");
                // At a cost of 2.0 a gain of 2e-10 or less ends the fit. The last test stops a fit
                // that matches the data practically exactly.
                converged = small || gain <= kRelativeTolerance * cost || cost < 1e-300;
            }
        }
        if (!converged)
            return fail(E_FAIL,
                        "no convergence within " + std::to_string(kMaxIterations) + " iterations");
        if (!std::isfinite(cost))
            return fail(E_FAIL, "the model is not finite at the fitted values");
        // Results are stored only here, after every check, and m_fitted is set last; a failed fit
        // leaves it false.
        m_rss = cost;
        m_results = model.values;
        m_fitted = true;
        return S_OK;
    } catch (const std::bad_alloc&) {
        return fail(E_OUTOFMEMORY, "out of memory");
    }
}

} // namespace platform
