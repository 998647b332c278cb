// The application's ties to the device: the module entry and the platform's clock and
// capability services.

#include "Vandrel/Framework/Application.h"

#include "CKernelMPI.h"
#include "HasPlatformCapability.h"

namespace Vandrel
{

namespace
{
// The module-wide kernel service, made when the module is loaded.
const Tovarin::Quenta::CKernelMPI kernel;
} // namespace

std::uint32_t Application::getTime() { return kernel.GetElapsedTimeAsMSecs(); }

bool Application::hasCamera() { return Tovarin::Quenta::HasPlatformCapability(Tovarin::Quenta::kCapabilityCamera); }

bool Application::hasAccelerometer()
{
    return Tovarin::Quenta::HasPlatformCapability(Tovarin::Quenta::kCapabilityAccelerometer);
}

bool Application::hasMicrophone()
{
    return Tovarin::Quenta::HasPlatformCapability(Tovarin::Quenta::kCapabilityMicrophone);
}

} // namespace Vandrel

extern "C" CAppInterfacePtr CreateApp(void* data)
{
    Vandrel::Application* application = new Vandrel::Application(data);
    Vandrel::Application::theApplication = application;
    try
    {
        // The shared pointer deletes the application itself when it cannot be made.
        return CAppInterfacePtr(application);
    }
    catch (...)
    {
        Vandrel::Application::theApplication = nullptr;
        throw;
    }
}
