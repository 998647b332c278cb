#pragma once
// The host's table of display layers behind every CDisplayMPI of the process, and what the
// display reads from it at each frame: the registered layers by ascending z, and a call to
// each client (the video service) to bring its pixels up to date before they are shown.
// Handles are looked up in the table, never followed. Any thread may call; the display
// reads the composition on the frame thread.

#include "CDisplayMPI.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

class DisplayLayers
{
public:
    // A service that writes into layer buffers.
    class Client
    {
    public:
        // Before the layers are drawn, on the frame thread.
        virtual void BeforeComposite() = 0;
        // The memory [begin, end) of a destroyed layer is about to be freed: write no more into it.
        virtual void LayerDestroyed(const std::uint8_t* begin, const std::uint8_t* end) = 0;

    protected:
        ~Client() = default;
    };

    // One registered, visible layer as it is to be drawn.
    struct Placement
    {
        const std::uint8_t* pixels; // valid until the layer is destroyed (frame thread)
        int width, height, pitch;   // the picture in memory
        int x, y;                   // screen pixels from the top left
        int shownWidth, shownHeight;
    };

    static DisplayLayers& Instance();

    tDisplayHandle Create(std::uint16_t height, std::uint16_t width, tPixelFormat format, std::uint8_t* buffer);
    std::uint8_t* Buffer(tDisplayHandle handle);
    std::uint32_t Pitch(tDisplayHandle handle);
    tErrType Register(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint32_t z);
    tErrType Place(tDisplayHandle handle, std::int32_t x, std::int32_t y, std::uint16_t width, std::uint16_t height,
                   bool visible);
    tErrType UnRegister(tDisplayHandle handle);
    tErrType Destroy(tDisplayHandle handle);

    // Lets the clients bring their pixels up to date, then lists what to draw, lowest z
    // first (among equal z, the earlier registered first).
    std::vector<Placement> Compose();

    // `client` is called until RemoveClient returns; not owned.
    void AddClient(Client* client);
    void RemoveClient(Client* client);

private:
    struct Layer
    {
        int width = 0, height = 0, pitch = 0;
        std::unique_ptr<std::uint8_t[]> owned;
        std::uint8_t* pixels = nullptr;
        bool registered = false;
        bool visible = true;
        std::uint32_t z = 0;
        std::uint64_t registeredAt = 0;
        int x = 0, y = 0, shownWidth = 0, shownHeight = 0;
    };

    DisplayLayers() = default;
    Layer* find(tDisplayHandle handle, const char* operation);

    std::mutex mutex;
    std::map<tDisplayHandle, Layer> layers;
    tDisplayHandle nextHandle = 1;
    std::uint64_t registrations = 0;
    // Clients are called with `mutex` released, under this one, so that they may use the table.
    std::recursive_mutex clientsMutex;
    std::vector<Client*> clients;
};

} // namespace Quenta
} // namespace Tovarin
