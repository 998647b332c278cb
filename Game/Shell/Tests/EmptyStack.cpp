// The program starts on an empty stack: each test pushes its own screens.

#include "Vandrel/Framework/Application.h"

void Vandrel::Application::pushFirstState() {}
