/*
 * Keeps layers in a map from handle to picture, position and order, and turns it into a sorted
 * drawing list for each frame. A layer is created hidden, shown by Register, moved or resized by
 * Place, and hidden again by UnRegister. Compose and Destroy first call the clients under
 * clientsMutex and then take `mutex` for the table; client callbacks run with `mutex` free, so
 * they can call back into the table. Code that needs both locks must take clientsMutex first.
 */
#include "DisplayLayers.h"

#include "HostLog.h"

#include <algorithm>
#include <cstring>

namespace Tovarin
{
namespace Quenta
{

DisplayLayers& DisplayLayers::Instance()
{
    // Never destroyed: services held by other statics may still use it while the program ends.
    static DisplayLayers* instance = new DisplayLayers;
    return *instance;
}

// The caller must hold `mutex`, and may use the returned pointer only while it does: another
// thread could erase the layer afterwards.
DisplayLayers::Layer* DisplayLayers::find(tDisplayHandle handle, const char* operation)
{
    auto it = layers.find(handle);
    if (it != layers.end())
        return &it->second;
    HostLog::report("Display", std::string(operation) + ": no layer has handle " + std::to_string(handle));
    return nullptr;
}

tDisplayHandle DisplayLayers::Create(std::uint16_t height, std::uint16_t width, tPixelFormat format,
                                     std::uint8_t* buffer)
{
    if (format != kPixelFormatRGBA8888)
    {
        HostLog::report("Display", "CreateHandle: pixel format " + std::to_string(format) +
                                       " is not supported; layers take format 5 (RGBA, 4 bytes a pixel)");
        return kInvalidDisplayHandle;
    }
    if (width == 0 || height == 0)
    {
        HostLog::report("Display", "CreateHandle: a layer of " + std::to_string(width) + "x" + std::to_string(height) +
                                       " pixels has nothing to show");
        return kInvalidDisplayHandle;
    }
    Layer layer;
    layer.width = layer.shownWidth = width;
    layer.height = layer.shownHeight = height;
    // Rows are tightly packed at 4 bytes a pixel: a width of 480 gives a pitch of 1920.
    layer.pitch = width * 4;
    if (buffer)
    {
        // The caller keeps ownership of its buffer, which must hold pitch * height bytes and
        // outlive the layer.
        layer.pixels = buffer;
    }
    else
    {
        // The trailing () zeroes the memory, so a new layer starts as transparent black.
        layer.owned.reset(new std::uint8_t[std::size_t(layer.pitch) * height]());
        layer.pixels = layer.owned.get();
    }
    std::lock_guard<std::mutex> lock(mutex);
    const tDisplayHandle handle = nextHandle++;
    // After the counter wraps, the invalid value is skipped so that it is not given to a real
    // layer.
    if (nextHandle == kInvalidDisplayHandle)
        nextHandle = 1;
    // Moving the layer moves the owning pointer, not the heap block, so `pixels` still points to
    // the right memory.
    layers[handle] = std::move(layer);
    return handle;
}

std::uint8_t* DisplayLayers::Buffer(tDisplayHandle handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    Layer* layer = find(handle, "GetBuffer");
    return layer ? layer->pixels : nullptr;
}

std::uint32_t DisplayLayers::Pitch(tDisplayHandle handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    Layer* layer = find(handle, "GetPitch");
    return layer ? std::uint32_t(layer->pitch) : 0;
}

tErrType DisplayLayers::Register(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint32_t z)
{
    std::lock_guard<std::mutex> lock(mutex);
    Layer* layer = find(handle, "Register");
    if (!layer)
        return kNoSuchLayerErr;
    layer->registered = true;
    layer->visible = true;
    // Registering again takes a new number, which puts the layer above others of equal z.
    layer->registeredAt = ++registrations;
    layer->z = z;
    layer->x = x;
    layer->y = y;
    // Any size or visibility set earlier by Place is reset here, so Place has to follow Register
    // to have an effect.
    layer->shownWidth = layer->width;
    layer->shownHeight = layer->height;
    return kNoErr;
}

tErrType DisplayLayers::Place(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint16_t width,
                              std::uint16_t height, bool visible)
{
    std::lock_guard<std::mutex> lock(mutex);
    Layer* layer = find(handle, "SetWindowPosition");
    if (!layer)
        return kNoSuchLayerErr;
    layer->x = x;
    layer->y = y;
    // Changes the size on screen, not the picture or its pitch. A zero width or height keeps the
    // layer out of the composition.
    layer->shownWidth = width;
    layer->shownHeight = height;
    layer->visible = visible;
    return kNoErr;
}

tErrType DisplayLayers::UnRegister(tDisplayHandle handle)
{
    std::lock_guard<std::mutex> lock(mutex);
    Layer* layer = find(handle, "UnRegister");
    if (!layer)
        return kNoSuchLayerErr;
    layer->registered = false;
    return kNoErr;
}

tErrType DisplayLayers::Destroy(tDisplayHandle handle)
{
    // Held to the end of the function, so Compose cannot ask a client for new pixels between the
    // notice and the release of the memory.
    std::lock_guard<std::recursive_mutex> clientsLock(clientsMutex);
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        Layer* layer = find(handle, "DestroyHandle");
        if (!layer)
            return kNoSuchLayerErr;
        begin = layer->pixels;
        // One past the last byte: a layer of 480x272 spans 1920 * 272 = 522240 bytes.
        end = begin + std::size_t(layer->pitch) * layer->height;
    }
    for (Client* client : clients)
        client->LayerDestroyed(begin, end);
    std::lock_guard<std::mutex> lock(mutex);
    // Frees the pixels if the layer owns them; a buffer supplied by the caller is merely
    // forgotten.
    layers.erase(handle);
    return kNoErr;
}

std::vector<DisplayLayers::Placement> DisplayLayers::Compose()
{
    {
        std::lock_guard<std::recursive_mutex> clientsLock(clientsMutex);
        for (Client* client : clients)
            client->BeforeComposite();
    }
    std::lock_guard<std::mutex> lock(mutex);
    // Pointers to map entries stay valid while `mutex` is held, so sorting them avoids moving the
    // layers.
    std::vector<const Layer*> shown;
    for (const auto& entry : layers)
        if (entry.second.registered && entry.second.visible && entry.second.shownWidth > 0 &&
            entry.second.shownHeight > 0)
            shown.push_back(&entry.second);
    // For (z 2, number 1), (z 1, number 3), (z 1, number 2) the order becomes (1, 2), (1, 3), (2,
    // 1).
    std::sort(shown.begin(), shown.end(),
              [](const Layer* a, const Layer* b)
              { return a->z != b->z ? a->z < b->z : a->registeredAt < b->registeredAt; });
    std::vector<Placement> placements;
    for (const Layer* layer : shown)
        placements.push_back(Placement{layer->pixels, layer->width, layer->height, layer->pitch, layer->x, layer->y,
                                       layer->shownWidth, layer->shownHeight});
    return placements;
}

// Not to be called from a client callback, because Compose and Destroy are then walking `clients`.
void DisplayLayers::AddClient(Client* client)
{
    std::lock_guard<std::recursive_mutex> clientsLock(clientsMutex);
    clients.push_back(client);
}

// Waits for callbacks running on another thread, so the client may be destroyed once this returns.
void DisplayLayers::RemoveClient(Client* client)
{
    std::lock_guard<std::recursive_mutex> clientsLock(clientsMutex);
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
}

} // namespace Quenta
} // namespace Tovarin
