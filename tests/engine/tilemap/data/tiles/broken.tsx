<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="broken" tilewidth="-3" tileheight="16" tilecount="4" columns="2">
 <image source="broken.png" width="32" height="32"/>
</tileset>
