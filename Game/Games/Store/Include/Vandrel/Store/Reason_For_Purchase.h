#pragma once
// Why a store customer came: a plain visit, the store upgrade, the posters, or word of
// the kid's request (3 to 8 when the child followed it, 9 to 14 when not, by the
// request's place within its kid's six).

namespace Vandrel
{
namespace Reason_For_Purchase
{
enum Type
{
    Plain = 0,
    Upgrade = 1,
    Poster = 2,
    FirstFollowed = 3,
    LastFollowed = 8,
    FirstNotFollowed = 9,
    LastNotFollowed = 14
};
} // namespace Reason_For_Purchase
} // namespace Vandrel
