// The pictures of the server's arrow buttons (the focus, fine-z and stage moves): a filled
// arrow head pointing up, down, left or right, and the dot of the centre button, drawn by the
// program in the button text's colour.
#pragma once

#include <QPixmap>

namespace kyr7vba {

enum class ArrowPicture { Up, Down, Left, Right, Centre };

QPixmap ArrowPicturePixmap(ArrowPicture kind);

} // namespace kyr7vba
