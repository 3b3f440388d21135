# Board tables: constexpr headers generated from data/boards/*.json at configure time, so the
# numbers exist once. Editing a JSON file re-runs the configure step and regenerates them.
if(NOT LL_BOARD_DATA_DIR)
  set(LL_BOARD_DATA_DIR ${PROJECT_SOURCE_DIR}/data/boards)
endif()
set(LL_TABLES_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/tables)

# Reads a JSON value or stops the configure step naming the file and the path.
function(ll_json out json)
  string(JSON value ERROR_VARIABLE err GET "${json}" ${ARGN})
  if(err)
    message(FATAL_ERROR "${LL_TABLE_SOURCE}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(ll_json_length out json)
  string(JSON value ERROR_VARIABLE err LENGTH "${json}" ${ARGN})
  if(err)
    message(FATAL_ERROR "${LL_TABLE_SOURCE}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# 0..count-1 as a list; empty for 0 (foreach RANGE would still give 0 and -1).
function(ll_indices out count)
  set(list "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(APPEND list ${i})
    endforeach()
  endif()
  set(${out} "${list}" PARENT_SCOPE)
endfunction()

# "{x, y}" of a two-number array at the given path.
function(ll_json_point out json)
  ll_json(x "${json}" ${ARGN} 0)
  ll_json(y "${json}" ${ARGN} 1)
  set(${out} "{${x}, ${y}}" PARENT_SCOPE)
endfunction()

# Appends "  t.<field>[1..n] = <value>;" for a JSON array of points or numbers.
function(ll_emit_list var field json kind)
  ll_json_length(n "${json}" ${ARGN})
  ll_indices(indices ${n})
  set(text "${${var}}")
  foreach(i IN LISTS indices)
    math(EXPR slot "${i} + 1")
    if(kind STREQUAL "point")
      ll_json_point(v "${json}" ${ARGN} ${i})
    else()
      ll_json(v "${json}" ${ARGN} ${i})
    endif()
    string(APPEND text "    t.${field}[${slot}] = ${v};\n")
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Writes the file only when its text changes, so a reconfigure does not rebuild the game.
function(ll_write_if_changed path text)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

function(ll_generate_ludo_table name)
  set(LL_TABLE_SOURCE ${LL_BOARD_DATA_DIR}/${name}.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LL_TABLE_SOURCE})
  file(READ ${LL_TABLE_SOURCE} json)

  ll_json(track "${json}" track)
  ll_json(seats "${json}" seats)
  set(body "    t.trackLength = ${track};\n    t.seats = ${seats};\n")
  ll_emit_list(body cellPosition "${json}" point cellPosition)
  ll_emit_list(body cellZOrder "${json}" number cellZOrder)

  ll_json_length(safe_count "${json}" safeCells)
  string(APPEND body "    t.safeCellCount = ${safe_count};\n")
  ll_indices(indices ${safe_count})
  foreach(i IN LISTS indices)
    ll_json(cell "${json}" safeCells ${i})
    string(APPEND body "    t.safeCells[${i}] = ${cell};\n")
  endforeach()

  string(JSON dice_kind TYPE "${json}" dicePosition)
  string(JSON has_panels ERROR_VARIABLE no_panels GET "${json}" panelAnchorFlip)
  string(JSON has_plates ERROR_VARIABLE no_plates GET "${json}" crownAndPlate)

  foreach(p RANGE 1 ${seats})
    ll_json(start "${json}" startCell ${p})
    ll_json(entry "${json}" homeEntryCell ${p})
    string(APPEND body "    t.startCell[${p}] = ${start};\n    t.homeEntryCell[${p}] = ${entry};\n")
    ll_emit_list(body "homeColumnPosition[${p}]" "${json}" point homeColumnPosition ${p})
    ll_emit_list(body "homeColumnZOrder[${p}]" "${json}" number homeColumnZOrder ${p})
    ll_emit_list(body "finishSpot[${p}]" "${json}" point finishSpot ${p})
    ll_emit_list(body "finishZOrder[${p}]" "${json}" number finishZOrder ${p})
    ll_emit_list(body "yardSlot[${p}]" "${json}" point yardSlot ${p})

    if(dice_kind STREQUAL "ARRAY")
      ll_json_point(dice "${json}" dicePosition)
    else()
      ll_json_point(dice "${json}" dicePosition ${p})
    endif()
    string(APPEND body "    t.dicePosition[${p}] = ${dice};\n")

    if(NOT no_plates)
      ll_json_point(crown "${json}" crownAndPlate ${p} crown)
      ll_json_point(plate "${json}" crownAndPlate ${p} plate)
      ll_json(rotation "${json}" crownAndPlate ${p} rotation)
      string(APPEND body "    t.crownPosition[${p}] = ${crown};\n"
                         "    t.platePosition[${p}] = ${plate};\n"
                         "    t.plateRotation[${p}] = ${rotation};\n")
    else()
      ll_json_point(crown "${json}" crownPosition ${p})
      ll_json_point(name_at "${json}" namePosition ${p})
      string(APPEND body "    t.crownPosition[${p}] = ${crown};\n"
                         "    t.namePosition[${p}] = ${name_at};\n")
    endif()

    if(NOT no_panels)
      ll_json_point(panel_at "${json}" panelPosition ${p})
      ll_json(words "${json}" panelAnchorFlip ${p})
      # The table words it as "(ax, ay), flipped ...": anchor first, then the flips.
      if(NOT words MATCHES "^\\(([0-9.]+), ([0-9.]+)\\), (.+)$")
        message(FATAL_ERROR "${LL_TABLE_SOURCE}: panelAnchorFlip ${p}: cannot read \"${words}\"")
      endif()
      set(anchor "{${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}}")
      set(flips "${CMAKE_MATCH_3}")
      if(flips STREQUAL "none")
        set(fx false)
        set(fy false)
      elseif(flips STREQUAL "flipped vertically")
        set(fx false)
        set(fy true)
      elseif(flips STREQUAL "flipped horizontally")
        set(fx true)
        set(fy false)
      elseif(flips STREQUAL "flipped both ways")
        set(fx true)
        set(fy true)
      else()
        message(FATAL_ERROR "${LL_TABLE_SOURCE}: panelAnchorFlip ${p}: unknown flips \"${flips}\"")
      endif()
      string(APPEND body "    t.panel[${p}] = {${panel_at}, ${anchor}, ${fx}, ${fy}};\n")
    endif()
  endforeach()
  if(NOT no_panels)
    string(APPEND body "    t.hasPanels = true;\n")
  endif()

  string(JSON has_share ERROR_VARIABLE no_share GET "${json}" shareLayout)
  if(NOT no_share)
    ll_json_length(rows "${json}" shareLayout)
    foreach(count RANGE 1 ${rows})
      ll_json(r "${json}" shareLayout ${count} r)
      string(APPEND body "    t.shareLayout[${count}].reduction = ${r};\n")
      ll_emit_list(body "shareLayout[${count}].offset" "${json}" point shareLayout ${count} offsets)
    endforeach()
  endif()

  ll_write_if_changed(${LL_TABLES_DIR}/${name}_table.h
"#pragma once
// Generated by game/tables.cmake from data/boards/${name}.json: edit the JSON, not this file.
#include \"ludo/board_table.h\"

namespace tables {

static_assert(${track} <= ludo::kMaxTrack && ${seats} < ludo::kSlots,
              \"data/boards/${name}.json: more cells or seats than BoardTable holds\");

inline constexpr ludo::BoardTable ${name} = [] {
    ludo::BoardTable t{};
${body}    return t;
}();

}  // namespace tables
")
endfunction()

function(ll_generate_snakes_table)
  set(LL_TABLE_SOURCE ${LL_BOARD_DATA_DIR}/snakes.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LL_TABLE_SOURCE})
  file(READ ${LL_TABLE_SOURCE} json)

  ll_json_length(cells "${json}" cellPosition)
  ll_json_length(ladders "${json}" ladders)
  ll_json_length(snakes "${json}" snakes)
  ll_json_length(homes "${json}" homeSpot)

  set(body "")
  ll_emit_list(body cellPosition "${json}" point cellPosition)
  ll_emit_list(body cellZOrder "${json}" number cellZOrder)
  ll_emit_list(body homeSpot "${json}" point homeSpot)

  ll_indices(indices ${ladders})
  foreach(i IN LISTS indices)
    ll_json(foot "${json}" ladders ${i} foot)
    ll_json(top "${json}" ladders ${i} top)
    ll_json(jumps "${json}" ladders ${i} jumps)
    string(APPEND body "    t.ladders[${i}] = {${foot}, ${top}, ${jumps}};\n")
  endforeach()

  set(longest 0)
  ll_indices(indices ${snakes})
  foreach(i IN LISTS indices)
    ll_json(number "${json}" snakes ${i} snake)
    ll_json(head "${json}" snakes ${i} head)
    ll_json(tail "${json}" snakes ${i} tail)
    ll_json_length(points "${json}" snakes ${i} path)
    if(points GREATER longest)
      set(longest ${points})
    endif()
    string(APPEND body "    t.snakes[${i}].snake = ${number};\n"
                       "    t.snakes[${i}].head = ${head};\n"
                       "    t.snakes[${i}].tail = ${tail};\n"
                       "    t.snakes[${i}].pathLength = ${points};\n")
    ll_indices(point_indices ${points})
    foreach(j IN LISTS point_indices)
      ll_json_point(v "${json}" snakes ${i} path ${j})
      string(APPEND body "    t.snakes[${i}].snakePath[${j}] = ${v};\n")
    endforeach()
  endforeach()

  ll_write_if_changed(${LL_TABLES_DIR}/snakes_table.h
"#pragma once
// Generated by game/tables.cmake from data/boards/snakes.json: edit the JSON, not this file.
#include <array>

#include \"engine/types.h\"

namespace tables {

inline constexpr int kSnakesCells = ${cells};
inline constexpr int kLadderCount = ${ladders};
inline constexpr int kSnakeCount = ${snakes};
inline constexpr int kLongestSnakePath = ${longest};

struct Ladder {
    int foot = 0;
    int top = 0;
    int jumps = 0;
    constexpr bool operator==(const Ladder&) const = default;
};

struct Snake {
    int snake = 0;
    int head = 0;
    int tail = 0;
    int pathLength = 0;
    std::array<engine::Vec2, kLongestSnakePath> snakePath{};  // waypoints in order; the last is the tail
    constexpr bool operator==(const Snake&) const = default;
};

// Cells and home spots are indexed from 1 (cell number, seat number); slot 0 is unused.
struct SnakesTable {
    std::array<engine::Vec2, kSnakesCells + 1> cellPosition{};
    std::array<int, kSnakesCells + 1> cellZOrder{};
    std::array<engine::Vec2, ${homes} + 1> homeSpot{};
    std::array<Ladder, kLadderCount> ladders{};
    std::array<Snake, kSnakeCount> snakes{};
};

inline constexpr SnakesTable snakes = [] {
    SnakesTable t{};
${body}    return t;
}();

}  // namespace tables
")
endfunction()

ll_generate_ludo_table(board4)
ll_generate_ludo_table(board5)
ll_generate_ludo_table(board6)
ll_generate_snakes_table()
