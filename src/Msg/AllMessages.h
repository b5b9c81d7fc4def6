#pragma once

// Every response and record table of the codec, for the tools that walk them all (the fuzz
// target, the cut-at-every-length test). Each family header lists its own; add a family's
// lists here when the family is added.

#include "src/Msg/CardMessages.h"
#include "src/Msg/Codec.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SharedRecords.h"
#include "src/Msg/SocialMessages.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/TaskMessages.h"

namespace msg {

template <class... Lists>
struct Concat;
template <class... A>
struct Concat<TypeList<A...>> {
  using type = TypeList<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<TypeList<A...>, TypeList<B...>, Rest...> {
  using type = typename Concat<TypeList<A..., B...>, Rest...>::type;
};

using SharedRecords = TypeList<T_RewardInfo, T_CostInfo, Msg_Player_Base_DB>;

// Response tables, read with read_buffer.
using AllResponses =
    typename Concat<LoginResponses, PlayerDataResponses, PveResponses, ChestShopResponses,
                    TaskResponses, ActivityResponses, CardResponses, GuildResponses,
                    SocialResponses, RankResponses>::type;
// Record tables, read with read_record.
using AllRecords =
    typename Concat<SharedRecords, PveRecords, ChestShopRecords, TaskRecords, ActivityRecords,
                    CardRecords, GuildRecords, SocialRecords, RankRecords>::type;

template <class... T, class F>
void forEach(TypeList<T...>, F&& f) {
  (f.template operator()<T>(), ...);
}

}  // namespace msg
