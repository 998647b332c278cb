#include "Vandrel/SceneGraph/TiledBillboard.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Plane.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(TiledBillboard, Node)

TiledBillboard::TiledBillboard() {}

TiledBillboard::TiledBillboard(TexturePtr texture, int tileSize)
{
    if (texture)
        setTexture(texture, tileSize);
}

TiledBillboard::~TiledBillboard() = default;

void TiledBillboard::setTexture(TexturePtr texture, int size)
{
    Debug::assertion(texture && size >= 1, "A tiled billboard needs a texture and a tile size of at least 1");
    // Tiles are blitted, which takes no palette: a palette image is cut from an RGBA
    // copy converted through its palette, and the caller's texture stays as it is.
    if (texture->getFormat() == PixelFormat::Palettized)
    {
        texture = texture->copy();
        texture->convertTo(PixelFormat::RGBA8888);
    }
    removeAllChildren();
    imageWidth = texture->getWidth();
    imageHeight = texture->getHeight();
    tileSize = size;
    tileRows = 0;

    // Only the template's buffers are used: every tile shares them.
    const Plane quad(tFixed(size / 2), 2);
    const tFixed hw(static_cast<float>(imageWidth) / 2.0f);
    const tFixed hh(static_cast<float>(imageHeight) / 2.0f);
    const tFixed ht(static_cast<float>(size) / 2.0f);

    tFixed y = hh - ht;
    for (int row = 0; row * size < imageHeight; ++row)
    {
        tileColumns = 0;
        tFixed x = ht - hw;
        for (int column = 0; column * size < imageWidth; ++column)
        {
            boost::shared_ptr<TriangleMesh> tile(new TriangleMesh(quad.vertexBuffer, quad.indexBuffer));
            // Texture::copy clears the cell first, so the part past the image stays transparent.
            tile->setTexture(texture->copy(column * size, row * size, size, size), 0);
            tile->setPosition(Vector3<tFixed>(x, y, tFixed()));
            addChild(tile);
            ++tileColumns;
            x += tFixed(size);
        }
        ++tileRows;
        y -= tFixed(size);
    }
    setPosition(Vector3<tFixed>(hw, hh, tFixed()));
}

} // namespace Vandrel
