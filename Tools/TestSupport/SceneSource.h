#pragma once
// The title's picture sources as the asset build reads them (Assets/scenes/<scene>.json):
// what a picture is drawn from, where the built atlas only holds its pixels. A child who
// cannot read yet chooses by the picture, so a test can ask that a picture is a drawing
// and carries no words.

#include <json/json.h>

#include <string>

class SceneSource
{
public:
    // The entry of the picture `name` in the source of `scene`; null when the file cannot
    // be read or holds no such picture.
    static Json::Value picture(const std::string& scene, const std::string& name);

    // "" when the picture `name` of `scene` is a drawing (its "art") without words (no
    // "label", no "words"); otherwise what is wrong with it, naming the picture.
    static std::string wordlessDrawingProblem(const std::string& scene, const std::string& name);

    // "" when the picture `name` of `scene` is the letters `letters` alone (a print that is
    // letters: its one "words" entry, no "label"); otherwise what is wrong with it.
    static std::string lettersProblem(const std::string& scene, const std::string& name, const std::string& letters);
};
