#pragma once
// SubchapterPickerOptionInfo is the chapter picker's record of one coin box: which
// chapter and subchapter it stands for, and whether the child may play it and has
// completed it. The picker owns the fifteen records, row by row.

namespace Vandrel
{

struct SubchapterPickerOptionInfo
{
    int chapter = 0;
    int subchapter = 0;
    bool unlocked = false;
    bool beaten = false;
};

} // namespace Vandrel
