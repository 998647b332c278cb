/*
 * Looks a picture up in a scene's JSON source and judges how it is drawn. Both checks go through
 * picture(), so an unreadable file, bad JSON and an absent name all come back as null and get the
 * same "is not in the source" answer.
 */
#include "SceneSource.h"

#include <fstream>

Json::Value SceneSource::picture(const std::string& scene, const std::string& name)
{
    std::ifstream file(std::string(VANDREL_ASSETS) + "scenes/" + scene + ".json");
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!file || !Json::parseFromStream(reader, file, &root, &errors))
        return Json::Value();
    for (const Json::Value& sprite : root["sprites"])
        if (sprite["name"].asString() == name)
            return sprite;
    return Json::Value();
}

std::string SceneSource::wordlessDrawingProblem(const std::string& scene, const std::string& name)
{
    const Json::Value entry = picture(scene, name);
    if (entry.isNull())
        return name + " is not in the source of " + scene;
    if (!entry.isMember("art"))
        return name + " has no drawing";
    if (entry.isMember("label") || entry.isMember("words"))
        return name + " carries words";
    return "";
}

std::string SceneSource::lettersProblem(const std::string& scene, const std::string& name, const std::string& letters)
{
    const Json::Value entry = picture(scene, name);
    if (entry.isNull())
        return name + " is not in the source of " + scene;
    // Without a "words" member this is null, whose size is 0, so words[0] is read only when there
    // is exactly one entry.
    const Json::Value& words = entry["words"];
    if (entry.isMember("label") || words.size() != 1 || words[0]["text"].asString() != letters)
        return name + " is not the letters " + letters + " alone";
    return "";
}
