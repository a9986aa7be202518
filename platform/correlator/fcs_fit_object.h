// The fit face of the correlation engine: a fit object that fits a correlation curve with the
// diffusion model (fcs_fit_model.h), and the parameter objects through which a caller gives each
// parameter its bounds, start value and mode.
//
// Call sequence: SetModel, the parameter objects from GetGlobalParameters and
// GetComponentParameters set up, SetData, Fit, then GetGlobalResults and GetComponentResults.
//
// The fit: bounded Levenberg-Marquardt on the unweighted residuals over the free parameters,
// with the analytic Jacobian, a cap on the iterations, deterministic. Modes: 0 free, 1 fixed at
// its value, 2 (not chosen) free. A start outside its bounds or 0 is clamped into them; for a free
// parameter such a start is replaced by one taken from the data (N from 1/(G(tau1) - 1), the first
// diffusion time from the lag where the curve has fallen to half). Fixed parameters keep their
// value bit for bit; no result lies outside its bounds. A failed Fit gives a negative HRESULT and
// ErrorDescription says why (no convergence, singular system, non-finite model, too few points,
// aborted).
//
// Threads: Abort may be called from any thread while Fit runs on another; it is checked once per
// iteration. Everything else belongs to one thread at a time.
#pragma once

#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/correlator/fcs_fit_model.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr HResult E_ABORT = hresult(0x80004004u);

// The calls are virtual so that a caller's tests can stand in for the fit.
class FcsFitParameter : public IUnknown {
public:
    virtual HResult SetUpperBound(double bound);
    virtual HResult SetLowerBound(double bound);
    virtual HResult SetValue(double value);
    // 0 free, 1 fixed, 2 not chosen (free).
    virtual HResult SetMode(std::int32_t mode);

    double lower() const { return m_lower; }
    double upper() const { return m_upper; }
    double value() const { return m_value; }
    bool fixed() const { return m_mode == 1; }

private:
    double m_lower = 0.0;
    double m_upper = 1e300;
    double m_value = 0.0;
    std::int32_t m_mode = 0;
};

class FcsFitObject : public IUnknown {
public:
    static constexpr int kMaxIterations = 1000;

    FcsFitObject();

    // 1, 3, 5: one to three components; 2, 4, 6: the same with the triplet term.
    virtual HResult SetModel(std::int32_t code);
    virtual HResult GetGlobalParameters(ComPtr<FcsFitParameter>* particles,
                                        ComPtr<FcsFitParameter>* structure,
                                        ComPtr<FcsFitParameter>* tripletFraction,
                                        ComPtr<FcsFitParameter>* tripletTime);
    // component 0 to 2.
    virtual HResult GetComponentParameters(std::int32_t component,
                                           ComPtr<FcsFitParameter>* fraction,
                                           ComPtr<FcsFitParameter>* diffusionTime);
    virtual HResult GetGlobalResults(double* particles, double* structure, double* tripletFraction,
                                     double* tripletTime);
    virtual HResult GetComponentResults(std::int32_t component, double* fraction,
                                        double* diffusionTime);
    // The points (x: lag times, y: values); a second value array is accepted and not used.
    // Pairs that are not finite are left out.
    virtual HResult SetData(const double* x, const double* y, const double* y2, std::int32_t count);
    virtual HResult Fit();
    virtual HResult Abort();
    virtual std::string ErrorDescription() const { return m_error; }

    // After Fit: the model and Jacobian evaluations it took, and its residual sum of squares.
    int Evaluations() const { return m_evaluations; }
    double ResidualSumOfSquares() const { return m_rss; }

private:
    HResult fail(HResult code, std::string why);
    // The model from the parameter objects, starts clamped and replaced where needed.
    FcsFitModel startModel();
    // Residuals and (when given) the Jacobian over the free parameters; false when the model is
    // not finite somewhere.
    bool evaluate(const FcsFitModel& model, std::vector<double>& residuals,
                  std::vector<double>* jacobian);

    FcsFitModel m_model;
    std::array<ComPtr<FcsFitParameter>, kFcsParameterCount> m_parameters;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<std::size_t> m_free; // indices of the free parameters of the last Fit
    std::array<double, kFcsParameterCount> m_results{};
    bool m_fitted = false;
    std::atomic<bool> m_abort{false};
    std::string m_error;
    int m_evaluations = 0;
    double m_rss = 0.0;
};

} // namespace platform
