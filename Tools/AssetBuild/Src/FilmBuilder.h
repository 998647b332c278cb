#pragma once
// FilmBuilder makes the films of "films.json" at the title folder's root: placeholder
// pictures (the title over a stage, the three kids' figures coming in one after another,
// the frame number in the bottom-right corner) encoded by FilmWriter, with the spoken
// line synthesised in the voice that "speech.json" gives the film's file name. The same
// sources always give the same files.

#include "FilmManifest.h"

#include <string>

namespace AssetBuild
{

class Canvas;
class Painter;

class FilmBuilder
{
public:
    // `synthesiser`: the speech synthesiser program; `workDir` takes its raw output.
    FilmBuilder(std::string assetsDir, std::string titleDir, std::string synthesiser, std::string workDir);

    // Builds every film of "films.json" (none when it is missing); throws AssetError.
    void build(Painter& painter) const;

    // One frame of `film`.
    static Canvas drawFrame(const FilmSource& film, int index, Painter& painter);

private:
    std::string assetsDir;
    std::string titleDir;
    std::string synthesiser;
    std::string workDir;
};

} // namespace AssetBuild
