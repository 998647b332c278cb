// The framework leaves Application::pushFirstState to the product, so every program that
// links the framework must define it. These tests push the screens they run themselves,
// so their hook pushes nothing; the game module links the product's own.

#include "Vandrel/Framework/Application.h"

void Vandrel::Application::pushFirstState() {}
