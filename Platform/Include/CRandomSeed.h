#pragma once
// Host only: the seed a game state gives the C library's generator when it
// starts. Normally the clock's; the launcher fixes it for repeatable runs.

class CRandomSeed
{
public:
    // The fixed seed when the host set one, else `clockSeed`.
    static unsigned Choose(unsigned clockSeed);

    static void SetFixed(unsigned seed);
    static void ClearFixed();
};
