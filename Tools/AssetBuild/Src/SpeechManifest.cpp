/*
 * Turns the JSON text into checked speakers, prefixes and lines. The order of the sections
 * matters: prefixes are checked against the speakers, and both tables must be full before
 * speakerFor can serve the number lines and the listed lines. The first problem throws, so a
 * manifest that is returned has passed every check here. Each line carries its own copy of its
 * speaker and does not depend on the manifest afterwards.
 */
#include "SpeechManifest.h"

#include "Manifest.h"
#include "NumberLines.h"
#include "SoundManifest.h"

#include <json/json.h>

#include <set>

namespace AssetBuild
{

namespace
{
// Counted in bytes, so a letter that takes two bytes in UTF-8 counts twice.
const std::size_t LongestText = 2000;

// Turns a misspelt optional field into an error; otherwise "pich" would be passed over and the
// default pitch used. The entry must be an object, since getMemberNames does not accept a string,
// a number or a list.
void checkKeys(const Json::Value& entry, const std::set<std::string>& known, const std::string& where)
{
    for (const std::string& key : entry.getMemberNames())
        if (!known.count(key))
            throw AssetError(where + ": unknown field \"" + key + "\"");
}

int parseRange(const Json::Value& entry, const char* key, int fallback, int lowest, int highest,
               const std::string& where)
{
    if (!entry.isMember(key))
        return fallback;
    const Json::Value& value = entry[key];
    // isInt comes first because asInt throws on values it cannot convert. A number such as 50.0
    // passes as whole, 50.5 does not.
    if (!value.isInt() || value.asInt() < lowest || value.asInt() > highest)
        throw AssetError(where + ": \"" + key + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest));
    return value.asInt();
}

// A voice goes to the synthesiser as one argument: letters, digits and "-_+"
// only, and not starting with "-", so it can never be read as an option.
bool isVoiceName(const std::string& voice)
{
    // The empty test must stay in front, as front() of an empty string is undefined.
    if (voice.empty() || voice.size() > 64 || voice.front() == '-')
        return false;
    for (char c : voice)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '+'))
            return false;
    return true;
}

Speaker parseSpeaker(const std::string& name, const Json::Value& entry, const std::string& where)
{
    if (!entry.isObject())
        throw AssetError(where + ": must be an object");
    checkKeys(entry, {"voice", "pitch", "speed"}, where);
    Speaker speaker;
    speaker.name = name;
    // A missing voice or one that is not a string becomes "", which isVoiceName rejects, so one
    // message covers every bad voice.
    speaker.voice = entry["voice"].isString() ? entry["voice"].asString() : "";
    if (!isVoiceName(speaker.voice))
        throw AssetError(where + ": \"voice\" must be a synthesiser voice name such as \"en-us+f3\"");
    // The values Speaker starts with serve as fallbacks, so a speaker without these fields gets
    // pitch 50 and speed 160.
    speaker.pitch = parseRange(entry, "pitch", speaker.pitch, 0, 99, where);
    speaker.speed = parseRange(entry, "speed", speaker.speed, 80, 450, where);
    return speaker;
}

bool isText(const std::string& text)
{
    if (text.empty() || text.size() > LongestText)
        return false;
    // The bytes are read as unsigned because UTF-8 bytes from 0x80 up would be negative where char
    // is signed, and would then count as control characters. Tabs are refused too.
    for (unsigned char c : text)
        if (c < 0x20 && c != '\n')
            return false;
    // A text of nothing but spaces and new lines has no words to say.
    return text.find_first_not_of(" \n") != std::string::npos;
}
} // namespace

SpeechManifest SpeechManifest::parse(const std::string& json, const std::string& origin)
{
    const Json::Value root = Manifest::parseJson(json, origin);
    checkKeys(root, {"speakers", "prefixes", "numbers", "lines"}, origin);
    SpeechManifest manifest;

    // The root is const, so a missing member reads as null and adds nothing; the type test below
    // then reports it.
    const Json::Value& speakers = root["speakers"];
    if (!speakers.isObject() || speakers.empty())
        throw AssetError(origin + ": \"speakers\" must be an object of named speakers");
    for (const std::string& name : speakers.getMemberNames())
        manifest.speakers[name] = parseSpeaker(name, speakers[name], origin + ": speaker \"" + name + "\"");

    const Json::Value& prefixes = root["prefixes"];
    if (!prefixes.isObject())
        throw AssetError(origin + ": \"prefixes\" must be an object of file-name prefix to speaker");
    for (const std::string& prefix : prefixes.getMemberNames())
    {
        const std::string where = origin + ": prefix \"" + prefix + "\"";
        const Json::Value& speaker = prefixes[prefix];
        if (prefix.empty())
            throw AssetError(where + ": a prefix must not be empty");
        if (!speaker.isString() || !manifest.speakers.count(speaker.asString()))
            throw AssetError(where + ": names no speaker of \"speakers\"");
        manifest.prefixes[prefix] = speaker.asString();
    }

    const Json::Value& numbers = root["numbers"];
    // A missing "numbers" is null, which asBool reads as false: the rule is off by default.
    if (!numbers.isNull() && !numbers.isBool())
        throw AssetError(origin + ": \"numbers\" must be true or false");
    std::vector<SpeechLine> ruled;
    // Number lines get their speaker from the prefix table alone, so turning "numbers" on fails
    // when a number's file name matches no prefix.
    if (numbers.asBool())
        for (const NumberLines::Line& number : NumberLines::lines())
            ruled.push_back({number.file, number.text,
                             manifest.speakerFor(number.file, origin + ": number line \"" + number.file + "\"")});

    const Json::Value& list = root["lines"];
    if (!list.isArray())
        throw AssetError(origin + ": \"lines\" must be a list");
    std::set<std::string> names;
    // With the ruled names already in the set, a listed line that reuses one is reported as a
    // duplicate.
    for (const SpeechLine& line : ruled)
        names.insert(line.file);
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        // Worked out before the object test so that `where` can be built for every message; an
        // entry that is no object is never indexed.
        const std::string name = entry.isObject() && entry["file"].isString() ? entry["file"].asString() : "";
        const std::string where = origin + ": line " + std::to_string(i + 1) + " \"" + name + "\"";
        if (!entry.isObject())
            throw AssetError(where + ": must be an object");
        checkKeys(entry, {"file", "text", "speaker"}, where);
        SoundManifest::checkFileName(name, where);
        if (!names.insert(name).second)
            throw AssetError(where + ": duplicate line name (the number rule makes \"V9BN_OT_…\" and "
                                     "\"RW5_BN1538.ogg\")");
        SpeechLine line;
        line.file = name;
        line.text = entry["text"].isString() ? entry["text"].asString() : "";
        if (!isText(line.text))
            throw AssetError(where + ": \"text\" must be words to say, 1 to " + std::to_string(LongestText) +
                             " bytes, no control characters but new lines");
        if (entry.isMember("speaker"))
        {
            const Json::Value& speaker = entry["speaker"];
            if (!speaker.isString() || !manifest.speakers.count(speaker.asString()))
                throw AssetError(where + ": \"speaker\" names no speaker of \"speakers\"");
            // The count test above guarantees the name is there, so this lookup does not add an
            // empty speaker.
            line.speaker = manifest.speakers[speaker.asString()];
        }
        else
            line.speaker = manifest.speakerFor(name, where);
        manifest.lines.push_back(std::move(line));
    }
    // The listed lines come first and the number lines follow.
    manifest.lines.insert(manifest.lines.end(), ruled.begin(), ruled.end());
    return manifest;
}

// The reference points into this manifest's own table and is valid as long as the manifest lives.
const Speaker& SpeechManifest::speakerFor(const std::string& file, const std::string& where) const
{
    // The longest matching prefix wins, so "KVB_BN_" can stand beside a wider "KVB_".
    const std::string* best = nullptr;
    std::size_t bestLength = 0;
    // For "KVB_BN_1.ogg" both "KVB_" (4) and "KVB_BN_" (7) match, and 7 wins whichever is met
    // first. Two different prefixes of equal length cannot both match, so there are no ties. A
    // file name shorter than the prefix compares unequal.
    for (const auto& prefix : prefixes)
        if (prefix.first.size() > bestLength && file.compare(0, prefix.first.size(), prefix.first) == 0)
        {
            best = &prefix.second;
            bestLength = prefix.first.size();
        }
    if (!best)
        throw AssetError(where + ": no prefix of \"prefixes\" matches the name, and the line names no \"speaker\"");
    // parse has checked that each prefix names a known speaker, so at() finds it.
    return speakers.at(*best);
}

} // namespace AssetBuild
