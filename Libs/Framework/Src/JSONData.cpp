#include "Vandrel/Framework/JSONData.h"

#include "NRX/CJSonFile.h"

namespace Vandrel
{

void JSONData::loadFile(const std::string& path)
{
    NRX::CJSonFile file(path, 0);
    file.Load(); // a file that cannot be read says so and gives an empty root
    loadData(file.GetRoot());
}

} // namespace Vandrel
