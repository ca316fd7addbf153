# The compositor control on top of the core: its window, mouse tracking,
# events and dispatch interface, and the Layrix library that serves it.
add_library(layrix_control STATIC
  MouseTracker.cpp
  LayrixWindow.cpp
  EightBitText.cpp
  CLayrixCtrl.cpp
  LayrixDispatch.cpp)
target_include_directories(layrix_control PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(layrix_control PUBLIC layrix_core platform_ui platform_com common)

add_library(Layrix SHARED LayrixLibrary.cpp)
target_link_libraries(Layrix PRIVATE layrix_control)
if(COMMAND velmora_com_library)
  velmora_com_library(Layrix)
else()
  # Keep the library's copy of the static platform code its own.
  target_link_options(Layrix PRIVATE -Wl,--exclude-libs,ALL)
  set_target_properties(Layrix PROPERTIES CXX_VISIBILITY_PRESET hidden)
endif()
