/*
 * Names the 16-bit ids by which social messages are told apart, in four blocks: friends from 5501,
 * friendship battles from 5601, chat and notices from 5701, mail from 5801. Throughout the list
 * requests have odd numbers and messages from the server even ones, so an id's parity shows its
 * direction. The numbers are part of the protocol shared with the server, so a value cannot change
 * on one side alone.
 */
#pragma once

// Message ids of friends, friendship battles, chat, notices and mail (5500-5999). A request's
// answer takes the next number; messages the server sends unasked leave a gap. The friend
// answers and the mail-info answer, which no handler binds, are named after their tables.

#include <cstdint>

// Friends and gifts.
inline constexpr uint16_t _MSG_REQUEST_FRIEND_ADD = 5501;
inline constexpr uint16_t _MSG_RESP_FRIEND_ADD = 5502;
inline constexpr uint16_t _MSG_REQUEST_FRIEND_AGREE = 5503;
inline constexpr uint16_t _MSG_RESP_FRIEND_AGREE = 5504;
inline constexpr uint16_t _MSG_REQUEST_FRIEND_REJECT = 5505;
inline constexpr uint16_t _MSG_RESP_FRIEND_REJECT = 5506;
inline constexpr uint16_t _MSG_REQUEST_FRIEND_DEL = 5507;
inline constexpr uint16_t _MSG_RESP_FRIEND_DEL = 5508;
inline constexpr uint16_t _MSG_REQUEST_FRIEND_GIFT = 5509;
inline constexpr uint16_t _MSG_RESP_FRIEND_GIFT = 5510;
inline constexpr uint16_t _MSG_REQUEST_FRIEND_UPDATE_GIFT_VALUE = 5511;
inline constexpr uint16_t _MSG_RESP_FRIEND_UPDATE_GIFT_VALUE = 5512;
inline constexpr uint16_t _MSG_REQUEST_FRIEND_GIFT_REWARD = 5513;
inline constexpr uint16_t _MSG_RESP_FRIEND_GIFT_REWARD = 5514;
// From here to 5520 there are only server messages: the odd numbers between them name no request,
// and nothing in this block has to be sent to receive them.
inline constexpr uint16_t _MSG_RESP_FRIEND_UPDATE = 5516;
inline constexpr uint16_t _MSG_RESP_FRIEND_UPDATE_WAIT = 5518;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_FRIEND = 5520;

// Friendship battles.
inline constexpr uint16_t _MSG_REQUEST_FRIENDSHIP_BATTLE_APPLY = 5601;
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_BATTLE_APPLY = 5602;
// Has no answer constant: 5604 is not named, and the next id is already another request.
inline constexpr uint16_t _MSG_REQUEST_FRIENDSHIP_BATTLE_CANCEL = 5603;
inline constexpr uint16_t _MSG_REQUEST_FRIENDSHIP_BATTLE = 5605;
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_BATTLE = 5606;
// This id and 5610 follow no request; 5607 and 5609 stay unnamed.
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_BATTLE_ADD = 5608;
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE = 5610;
inline constexpr uint16_t _MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER = 5611;
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_BATTLE_LOADING_OVER = 5612;
// Entering has no request of its own, while leaving is a pair (5615 and 5616).
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER = 5614;
inline constexpr uint16_t _MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE = 5615;
inline constexpr uint16_t _MSG_RESP_FRIENDSHIP_DUNGEON_LEAVE = 5616;

// Chat and notices.
inline constexpr uint16_t _MSG_REQUEST_CHAT = 5701;
// Tells how the sending went, in answer to 5701; chat lines themselves use 5704. The spelling is
// part of the identifier, so users must repeat it.
inline constexpr uint16_t _MSG_RESP_CHAT_SEND_RESUTL = 5702;
inline constexpr uint16_t _MSG_RESP_CHAT = 5704;
inline constexpr uint16_t _MSG_REQUEST_CHAT_RECORD = 5705;
inline constexpr uint16_t _MSG_RESP_CHAT_RECORD = 5706;
inline constexpr uint16_t _MSG_RESP_SEND_NOTICE = 5708;

// Mail.
inline constexpr uint16_t _MSG_REQUEST_MAIL_LIST = 5801;
inline constexpr uint16_t _MSG_RESP_MAIL_LIST = 5802;
inline constexpr uint16_t _MSG_REQUEST_MAIL_DB = 5803;
inline constexpr uint16_t _MSG_RESP_MAIL_DB = 5804;
inline constexpr uint16_t _MSG_REQUEST_MAIL_RECEIVE = 5805;
inline constexpr uint16_t _MSG_RESP_MAIL_RECEIVE = 5806;
// Deleting and reading are requests without a named answer: 5808 and 5810 stay free.
inline constexpr uint16_t _MSG_REQUEST_MAIL_DEL = 5807;
inline constexpr uint16_t _MSG_REQUEST_MAIL_READ = 5809;
inline constexpr uint16_t _MSG_REQUEST_MAIL_INFO = 5811;
inline constexpr uint16_t _MSG_RESP_MAIL_INFO = 5812;
