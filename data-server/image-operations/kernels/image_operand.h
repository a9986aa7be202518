// ImageOperand: one image as the image-operation kernels receive it, its dimensions record and
// its channel table, and the checks every kernel makes of its operands.
#pragma once

#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

class CImageContainer;

struct ImageOperand {
    ImageDimensions dimensions;
    ImageTable table = nullptr;
    // The image the table belongs to: the kernels hold its lock around each line and take a
    // line only while the image still has this table and these dimensions, so that an image
    // reallocated meanwhile (a scan into it, a channel grown by another operation) ends the
    // kernel instead of being written past. Null: the caller keeps the image as it is while the
    // kernel runs.
    CImageContainer* image = nullptr;
};

// The operand of an image as it is now; its table is null when the image holds no picture.
ImageOperand OperandOf(CImageContainer& image);

// Whether an image can take part in an image operation: 1 to 8 channels of 8-bit, 12-bit or
// float samples, 1 to 10000 stacks and 1 to 8192 planes, lines and samples per line.
bool IsValidImageDimensions(const ImageDimensions& dimensions);

// A valid image with a table.
bool IsUsableOperand(const ImageOperand& operand);

// Whether any channel, or every channel, holds float samples.
bool HasFloatChannel(const ImageDimensions& dimensions);
bool AllChannelsFloat(const ImageDimensions& dimensions);

// Both operands valid with tables, of equal stacks, planes, lines and samples per line, and
// float only where every channel of both is float.
bool CheckTwoOperands(const ImageOperand& destination, const ImageOperand& source);

// All three valid with tables; both sources of equal stacks, planes, lines and samples; the
// destination of their lines and samples and, unless `onePlane` (a preview), of their stacks and
// planes; float only where every channel of all three is float.
bool CheckThreeOperands(const ImageOperand& destination, const ImageOperand& first,
                        const ImageOperand& second, bool onePlane);

} // namespace ostra
