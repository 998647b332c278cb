// The product's first-screen hook, as a test program that runs no screens defines it.

#include "Vandrel/Framework/Application.h"

void Vandrel::Application::pushFirstState() {}
