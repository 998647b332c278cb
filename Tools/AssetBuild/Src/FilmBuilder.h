#pragma once
// FilmBuilder makes the films of "films.json" at the title folder's root: drawn pictures
// (the title over a stage, the film's cast rising in one after another as the figures of
// their character sources, breathing and blinking) encoded by FilmWriter, with the
// spoken line synthesised in the voice that "speech.json" gives the film's file name;
// the cast of a film with a line stand in place from the start and say it, their
// mouths moving while it plays.
// The same sources always give the same files.

#include "CharacterManifest.h"
#include "FilmManifest.h"

#include <string>
#include <vector>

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

    // Frame `index` of `film`, with `cast` the characters of its cast, who speak in the
    // first `speakingFrames` frames.
    static Canvas drawFrame(const FilmSource& film, int index, const std::vector<CharacterManifest::Character>& cast,
                            Painter& painter, int speakingFrames = 0);

private:
    std::string assetsDir;
    std::string titleDir;
    std::string synthesiser;
    std::string workDir;
};

} // namespace AssetBuild
