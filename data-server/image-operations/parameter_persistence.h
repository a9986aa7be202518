// Loading and saving the parameter blocks, so that an operation starts from the values last used.
// Loading sets a block to its initial values and then reads every stored key of its section
// (a missing or unparsable text gives the key's default, a stored number is clamped to its range);
// saving writes the stored keys. Both run on the calling thread; fields that are not stored are
// never written.
#pragma once

#include <data-server/image-operations/operation_parameters.h>
#include <data-server/image-operations/parameter_profile.h>

namespace ostra {

void LoadParameters(RatioParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const RatioParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());

void LoadParameters(ArithmeticParameters& block, ArithmeticOperation operation,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const ArithmeticParameters& block, ArithmeticOperation operation,
                    ParameterProfile& profile = ApplicationParameterProfile());

// KernelSizeY follows KernelSizeX. The file-kernel and box-mean kinds leave "Mode" as it was.
void LoadParameters(FilterParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const FilterParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());

// The rendering blocks: their own keys, then those of the transparency head.
void LoadParameters(ProjectionParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const ProjectionParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());
void LoadParameters(DepthCodingParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const DepthCodingParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());
void LoadParameters(StereoParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const StereoParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());

// Only the two flags are stored.
void LoadParameters(InterpolateParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const InterpolateParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());

// CurrentTime and CurrentZ load as 0: the caller fills them.
void LoadParameters(GalleryExtractParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const GalleryExtractParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());

// One "UseChannel" key for each channel below NumberChannels.
void LoadParameters(ChannelShiftParameters& block,
                    const ParameterProfile& profile = ApplicationParameterProfile());
void SaveParameters(const ChannelShiftParameters& block,
                    ParameterProfile& profile = ApplicationParameterProfile());

} // namespace ostra
