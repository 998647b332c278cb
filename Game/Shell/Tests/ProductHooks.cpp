// The framework leaves Application::pushFirstState to the product, so every program that
// links the framework must define it. These tests start no application and push no screen:
// an empty hook is enough for them to link.

#include "Vandrel/Framework/Application.h"

void Vandrel::Application::pushFirstState() {}
