<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="ground" tilewidth="16" tileheight="16" spacing="2" margin="1" tilecount="8" columns="4">
 <image source="../art/ground.png" width="72" height="36"/>
 <tile id="2">
  <properties>
   <property name="kind" type="int" value="2"/>
   <property name="solid" type="bool" value="true"/>
   <property name="label" value="brick"/>
  </properties>
 </tile>
 <tile id="4">
  <animation>
   <frame tileid="4" duration="100"/>
   <frame tileid="5" duration="150"/>
  </animation>
 </tile>
</tileset>
