#pragma once
// TiledBillboard shows one large texture as a grid of square tiles, each a
// mesh with its own copy of one cell of the texture, all sharing one quad's
// buffers: the way to show an image larger than the texture size limit (the
// credits text) or a tall scrolling picture. The node is placed so that the
// image's lower-left corner sits at the parent's origin, like a plain-image
// sprite; tiles that reach past the image's right or bottom edge are
// transparent there.

#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/SceneGraph/Node.h"

namespace Vandrel
{

class TiledBillboard;
typedef boost::shared_ptr<TiledBillboard> TiledBillboardPtr;

class TiledBillboard : public Node
{
    VANDREL_RUNTIME_TYPE(TiledBillboard)

public:
    TiledBillboard();
    // Filled from `texture` when it is not empty.
    TiledBillboard(TexturePtr texture, int tileSize);
    ~TiledBillboard() override;

    // Replaces every tile with tiles of `texture` (not empty; tileSize >= 1).
    void setTexture(TexturePtr texture, int tileSize);

    int imageWidth = 0;
    int imageHeight = 0;
    int tileSize = 0;
    int tileColumns = 0; // tiles of the last row built
    int tileRows = 0;
};

} // namespace Vandrel
